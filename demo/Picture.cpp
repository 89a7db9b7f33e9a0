#include "Picture.h"

#include "core/UniqueResource.h"

#include <objidl.h>

#include <gdiplus.h>

namespace quarn::test
{
namespace
{

constexpr int Columns = 5;
constexpr int Margin = 16;
constexpr int TileWidth = 140;
constexpr int TileHeight = 160;
constexpr int IconSize = 96;
constexpr POINT MenuPlace{2 * Margin + Columns * TileWidth, TileHeight / 2};
constexpr SIZE PictureSize{MenuPlace.x + 210, 2 * Margin + 2 * TileHeight};

void Draw(Gdiplus::Graphics& graphics, Pixels pixels, const Gdiplus::Rect& place)
{
    Gdiplus::Bitmap bitmap{pixels.width, pixels.height, 4 * pixels.width, PixelFormat32bppARGB,
                           reinterpret_cast<BYTE*>(pixels.colours.data())};
    graphics.DrawImage(&bitmap, place);
}

void DrawTile(HDC context, const Tile& tile, int x, int y)
{
    {
        Gdiplus::Graphics graphics{context};
        const Gdiplus::SolidBrush highlight{Gdiplus::Color{204, 232, 255}};
        if (tile.selected)
            graphics.FillRectangle(&highlight, x + 2, y + 2, TileWidth - 4, TileHeight - 4);

        // In its large views Explorer puts a smaller overlay into the icon's lower left corner.
        const Gdiplus::Rect place{x + (TileWidth - IconSize) / 2, y + 10, IconSize, IconSize};
        Draw(graphics, tile.icon, place);
        if (tile.overlay)
            Draw(graphics, *tile.overlay,
                 {place.X, place.GetBottom() - OverlaySize, OverlaySize, OverlaySize});
    }

    RECT line{x, y + IconSize + 18, x + TileWidth, y + TileHeight};
    SetTextColor(context, RGB(0, 0, 0));
    line.top += 4 + DrawTextW(context, tile.name.c_str(), -1, &line, DT_CENTER);
    SetTextColor(context, RGB(100, 100, 100));
    DrawTextW(context, tile.remark.c_str(), -1, &line, DT_CENTER);
}

void DrawTiles(HDC context, const std::vector<Tile>& tiles)
{
    PatBlt(context, 0, 0, PictureSize.cx, PictureSize.cy, WHITENESS);
    SelectObject(context, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(context, TRANSPARENT);
    for (int i = 0; const Tile& tile : tiles)
    {
        DrawTile(context, tile, Margin + i % Columns * TileWidth, Margin + i / Columns * TileHeight);
        ++i;
    }
}

UniqueBitmap CaptureScreen()
{
    const HDC screen = GetDC(nullptr);
    const ScopeExit release{[&] { ReleaseDC(nullptr, screen); }};
    UniqueBitmap shot{CreateCompatibleBitmap(screen, PictureSize.cx, PictureSize.cy)};
    const UniqueResource<HDC, DeleteDC> memory{CreateCompatibleDC(screen)};
    SelectObject(memory.get(), shot.get());
    return BitBlt(memory.get(), 0, 0, PictureSize.cx, PictureSize.cy, screen, 0, 0, SRCCOPY) ? std::move(shot)
                                                                                             : UniqueBitmap{};
}

// A window procedure has no other way to its data.
const std::vector<Tile>* ShownTiles;
UniqueBitmap Screenshot;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM first, LPARAM second)
{
    if (message == WM_PAINT)
    {
        PAINTSTRUCT paint;
        DrawTiles(BeginPaint(window, &paint), *ShownTiles);
        EndPaint(window, &paint);
    }
    else if (message == WM_ENTERIDLE)
    {
        // The menu is open; the display needs a moment to show it.
        SetTimer(window, 1, 1000, nullptr);
    }
    else if (message == WM_TIMER)
    {
        Screenshot = CaptureScreen();
        EndMenu();
    }
    return DefWindowProcW(window, message, first, second);
}

} // namespace

void TakePicture(const std::vector<Tile>& tiles, HMENU menu, const std::wstring& path)
{
    ULONG_PTR token;
    const Gdiplus::GdiplusStartupInput input;
    Require(Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok, "start GDI+");
    const ScopeExit shutDown{[&] { Gdiplus::GdiplusShutdown(token); }};

    ShownTiles = &tiles;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.lpszClassName = L"QuarnDemo";
    RegisterClassW(&windowClass);
    const UniqueResource<HWND, DestroyWindow> window{
        CreateWindowW(windowClass.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, PictureSize.cx,
                      PictureSize.cy, nullptr, nullptr, nullptr, nullptr)};
    Require(static_cast<bool>(window), "open a window");
    UpdateWindow(window.get());
    TrackPopupMenu(menu, TPM_RETURNCMD, MenuPlace.x, MenuPlace.y, 0, window.get(), nullptr);
    Require(Screenshot && (Pixels{Screenshot.get()}.At(MenuPlace.x, MenuPlace.y) & 0xFFFFFF) != 0xFFFFFF,
            "capture the open menu");

    constexpr CLSID PngEncoder{0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    Require(Gdiplus::Bitmap{Screenshot.get(), nullptr}.Save(path.c_str(), &PngEncoder, nullptr) ==
                Gdiplus::Ok,
            "save the picture");
}

} // namespace quarn::test
