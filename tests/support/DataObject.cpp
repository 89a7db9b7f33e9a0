#include "support/DataObject.h"

#include "util/TextConversion.h"

#include <shlguid.h>

#include <cstring>

namespace quarn::test
{
namespace
{

class DropListObject final : public IDataObject
{
public:
    explicit DropListObject(std::string block) : block(std::move(block)) {}

    STDMETHODIMP QueryInterface(REFIID interfaceId, void** result) override
    {
        *result = interfaceId == IID_IUnknown || interfaceId == IID_IDataObject ? this : nullptr;
        return *result && AddRef() ? S_OK : E_NOINTERFACE;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }

    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        if (block.empty() || format->cfFormat != CF_HDROP || format->dwAspect != DVASPECT_CONTENT ||
            format->lindex != -1 || format->tymed != TYMED_HGLOBAL)
            return DV_E_FORMATETC;

        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, block.size());
        std::memcpy(GlobalLock(memory), block.data(), block.size());
        GlobalUnlock(memory);
        *medium = {TYMED_HGLOBAL, {.hGlobal = memory}, nullptr};
        return S_OK;
    }

    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    const std::string block;
    ULONG references = 0;
};

} // namespace

std::string DropBlock(const Paths& paths, bool wide)
{
    const DROPFILES header{sizeof header, {}, FALSE, wide};
    std::string block{reinterpret_cast<const char*>(&header), sizeof header};
    for (const std::wstring& path : paths)
    {
        if (wide)
            block.append(reinterpret_cast<const char*>(path.c_str()), 2 * (path.size() + 1));
        else
            block += ToUtf8(path) + '\0';
    }
    return block.append(2, '\0');
}

ComPtr<IDataObject> DataObjectOf(std::string dropBlock)
{
    return new DropListObject{std::move(dropBlock)};
}

ComPtr<IDataObject> ShellDataObjectOf(const std::wstring& path)
{
    ComPtr<IShellItem> item;
    ComPtr<IDataObject> data;
    Require(SHCreateItemFromParsingName(path.c_str(), nullptr, IID_IShellItem, &item) == S_OK &&
                item->BindToHandler(nullptr, BHID_DataObject, IID_IDataObject, &data) == S_OK,
            "get the shell's data object");
    return data;
}

} // namespace quarn::test
