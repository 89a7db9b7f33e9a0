// GDI+ runs while any of our objects lives. It must not be started or stopped in DllMain.
#pragma once

namespace quarn
{

void GdiplusAddRef() noexcept;
void GdiplusRelease() noexcept;

// Declare it before every member that needs GDI+.
class GdiplusUser
{
public:
    GdiplusUser() noexcept { GdiplusAddRef(); }
    GdiplusUser(const GdiplusUser&) = delete;
    GdiplusUser& operator=(const GdiplusUser&) = delete;
    ~GdiplusUser() { GdiplusRelease(); }
};

} // namespace quarn
