// Drawing objects and surfaces: bitmaps, pens and device contexts over our
// own 32-bit pixel buffers, with the classic calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/afx_types.h"
#include "platform/cstring.h"
#include "platform/raster/pixel_image.h"
#include "platform/raster/raster.h"

namespace raster {
struct IndexedPixels;
}

// Handles. A bitmap or pen handle owns its object until DeleteObject.
struct GdiObject {
    virtual ~GdiObject() = default;
};
// A bitmap's serial number: no two bitmaps of one run share one, so a copy
// made from a bitmap can tell whether it still is the same one.
std::uint64_t NewBitmapSerial();
struct GdiBitmap : GdiObject {
    const std::uint64_t serial = NewBitmapSerial();
    int width = 0;
    int height = 0;
    std::vector<raster::Pixel> pixels;
    // Where the pixels are: `pixels`, unless the bitmap keeps them elsewhere.
    virtual raster::Pixel* Bits() { return pixels.data(); }
    // Memory after the pixels that no pixel uses (the rest of a section's
    // last large page), lent for as long as the bitmap lives.
    virtual SpareBytes Spare() { return {}; }
    // Its palette indices while it keeps only those (until Bits), else null.
    virtual const raster::IndexedPixels* IndexedOnly() const { return nullptr; }
};
struct GdiPen : GdiObject {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = RGB(0, 0, 0);
};
struct DeviceContext;
struct ResourceModule;

using HGDIOBJ = GdiObject*;
using HBITMAP = GdiBitmap*;
using HPEN = GdiPen*;
using HDC = DeviceContext*;
using HINSTANCE = const ResourceModule*;

// The resource type of bitmaps.
extern const char* const RT_BITMAP;

// The module that holds the named resource of that type (the executable).
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);
// The bitmap resource of that name, or null when there is none.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
// A memory surface like `dc` (null: like the screen), with no bitmap yet.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
BOOL DeleteObject(HGDIOBJ object);
// A width x height bitmap whose memory is given page by page as it is first
// written (as the system does for a DIB section): a surface as large as a
// plan of millions of pixels costs only the part that is drawn on. Its
// pixels are undefined until written. Null when there is no room.
HBITMAP CreateDIBSection(int width, int height);

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    BOOL Attach(HGDIOBJ object);  // FALSE for null
    HGDIOBJ Detach();
    BOOL DeleteObject();

    HGDIOBJ m_hObject = nullptr;
};

class CBitmap : public CGdiObject {
public:
    HBITMAP GetBitmap() const { return static_cast<HBITMAP>(m_hObject); }
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    HPEN GetPen() const { return static_cast<HPEN>(m_hObject); }
};

class CWnd;

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    BOOL Attach(HDC dc);  // FALSE for null
    HDC Detach();
    BOOL DeleteDC();
    BOOL CreateCompatibleDC(CDC* dc);

    // Selects a bitmap (memory surfaces) or a pen; returns the previous one.
    static HGDIOBJ SelectGdiObject(HDC dc, HGDIOBJ object);
    CPen* SelectObject(CPen* pen);
    CBitmap* SelectObject(CBitmap* bitmap);

    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop);
    // The source block onto the destination block, each destination pixel
    // the source pixel under its centre (the COLORONCOLOR stretch mode).
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);

    // For a view reduced n times: StretchBlt from `layer`, a surface drawn on
    // where it was empty (0), over `background` (null: `fill`); the layer's
    // pixels taken are emptied again. `drawn` (null: all of it) is where in
    // the layer anything can have been drawn. A `backgroundStep` n above 1
    // gives the background reduced n times (pixel (k, m) the full one's
    // (m n + n/2, k n + n/2)) of a full one `fullWidth` x `fullHeight`.
    BOOL StretchBltOver(int x, int y, int width, int height, CDC* layer, int xSrc, int ySrc, int srcWidth,
                        int srcHeight, CDC* background, COLORREF fill, const CRect* drawn = nullptr,
                        int backgroundStep = 1, int fullWidth = 0, int fullHeight = 0);

    // The rectangle drawing reaches; NULLREGION when nothing.
    int GetClipBox(CRect* rect) const;
    // Drawing reaches only the part of the clip inside the rectangle.
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    // Null: back to the surface's own clip (a paint surface's invalid area,
    // a memory surface's bitmap).
    int SelectClipRgn(std::nullptr_t);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL TextOut(int x, int y, LPCTSTR text, int length);
    int GetArcDirection() const;
    int SetArcDirection(int direction);
    // The rectangle may reach beyond the 32-bit range (a point near the limits
    // grown by a margin).
    BOOL ArcTo(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int xStart,
               int yStart, int xEnd, int yEnd);

    HDC m_hDC = nullptr;

private:
    bool m_ownsDC = false;
    CPen* m_pSelectedPen = nullptr;
    CBitmap* m_pSelectedBitmap = nullptr;
};

// The surface of one repaint: drawing reaches only the invalid area.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
};

// The whole client area of a window.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
};

