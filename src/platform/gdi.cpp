/*
 * Draws on 32-bit pixel buffers through device contexts. Selecting a bitmap gives a surface its
 * raster::Target, and the drawing calls hand that target, with the surface's pen and position, to
 * the raster functions. Large 16-colour resources stay in palette indices, with null target
 * pixels, until Drawable expands them, so drawing and pixel reads go through Drawable while BitBlt
 * can copy straight from the indices. CGdiObject and CDC wrap the raw handles and free what they
 * own. A surface merely points to its bitmap and pen, which must outlive their use there.
 */
#include "platform/gdi.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>

#include "platform/raster/bmp_decode.h"
#include "platform/raster/raster_indexed.h"
#include "platform/device_context.h"
#include "platform/resources.h"
#include "platform/raster/raster_scale.h"
#include "platform/raster/system_font.h"

const char* const RT_BITMAP = "BITMAP";

struct ResourceModule {};

namespace {

// Only its address matters: LoadBitmapA does no more with the handle than test it for null.
const ResourceModule kExecutable;

// The current position written in one piece: the next call reads it whole,
// and a read that spans two separate writes has to wait for both of them.
void SetPosition(DeviceContext& dc, int x, int y) {
    static_assert(sizeof(raster::Point) == sizeof(std::uint64_t), "a point is two 32-bit coordinates");
    const raster::Point point{x, y};
    std::uint64_t whole;
    std::memcpy(&whole, &point, sizeof whole);
    std::memcpy(&dc.position, &whole, sizeof whole);
}

raster::Pen PenOf(const DeviceContext& dc) {
    if (dc.pen == nullptr) return {1, raster::MakePixel(0, 0, 0)};
    return {dc.pen->width, PixelOf(dc.pen->color)};
}

}  // namespace

// The names are not looked at, so the handle is non-null even for a missing resource; LoadBitmapA
// is where that shows.
HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR) { return &kExecutable; }

namespace {

// Images this large in 16 colours stay as their palette indices until
// something needs their 32-bit pixels: copies look the colours up as they
// go, so a plan that is only ever copied never takes four bytes a pixel.
constexpr long kIndexedFrom = 4096;  // pixels

// An empty `pixels` marks the bitmap as still indexed. Bits fills it once, and from then on
// IndexedOnly returns null, because drawing changes the pixels and the indices no longer tell what
// the bitmap shows.
struct IndexedBitmap : GdiBitmap {
    raster::IndexedPixels indexed;
    const raster::IndexedPixels* IndexedOnly() const override { return pixels.empty() ? &indexed : nullptr; }
    raster::Pixel* Bits() override {
        if (pixels.empty()) {
            pixels.resize(std::size_t(width) * std::size_t(height));
            raster::CopyIndexedBlock(raster::MakeTarget(pixels.data(), width, height, width), 0, 0, width, height,
                                     indexed, 0, 0);
        }
        return pixels.data();
    }
};

// The surface's target, with the pixels of a bitmap in palette indices
// expanded first: for drawing on it and for reading its pixels.
const raster::Target& Drawable(DeviceContext& dc) {
    // Only the pixel pointer is filled in, so a clip set since the selection stays. A surface with
    // no bitmap keeps null pixels.
    if (dc.target.pixels == nullptr && dc.bitmap != nullptr && dc.target.width > 0)
        dc.target.pixels = dc.bitmap->Bits();
    return dc.target;
}

}  // namespace

HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name) {
    if (instance == nullptr) return nullptr;
    const EmbeddedResource* resource = FindEmbeddedResource(name);
    if (resource == nullptr) return nullptr;
    raster::IndexedPixels indexed;
    // A 64 x 64 image has 4096 pixels and just qualifies; one of 64 x 63 (4032) is decoded in full
    // below, as is a resource that ReadIndexedBmp turns down.
    if (ReadIndexedBmp(resource->data, resource->size, indexed) &&
        long(indexed.width) * long(indexed.height) >= kIndexedFrom) {
        auto* bitmap = new IndexedBitmap;
        bitmap->width = indexed.width;
        bitmap->height = indexed.height;
        bitmap->indexed = indexed;
        return bitmap;
    }
    auto* bitmap = new GdiBitmap;
    if (DecodeBmp(resource->data, resource->size, bitmap->width, bitmap->height, bitmap->pixels)) return bitmap;
    delete bitmap;
    return nullptr;
}

namespace {

// Keeps its pixels in a mapping of its own and leaves the inherited vector empty, so they must be
// reached through Bits. `bytes` is the length of the whole mapping, which munmap needs, and not
// that of the image.
struct SectionBitmap : GdiBitmap {
    raster::Pixel* section = nullptr;
    std::size_t bytes = 0;
    raster::Pixel* Bits() override { return section; }
    SpareBytes Spare() override {
        // An image of 1000 x 1000 uses 4,000,000 bytes of a 4,194,304-byte section, which leaves
        // 194,304 to lend.
        const std::size_t used = std::size_t(width) * std::size_t(height) * sizeof(raster::Pixel);
        return {reinterpret_cast<unsigned char*>(section) + used, bytes - used};
    }
    ~SectionBitmap() override {
        if (section) munmap(section, bytes);
    }
};

}  // namespace

std::uint64_t NewBitmapSerial() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: the numbers only have to differ, and no other memory depends on
    // their order.
    return next.fetch_add(1, std::memory_order_relaxed);
}

HBITMAP CreateDIBSection(int width, int height) {
    // Also keeps a negative size from becoming a huge one in the unsigned arithmetic below.
    if (width <= 0 || height <= 0) return nullptr;
    // Large pages where the system has them: a surface drawn on in rows far
    // apart then needs far fewer page lookups, and a fresh one far fewer
    // faults. The section starts at a large page and fills its last one, so
    // that all of it can have them (a section under one large page too).
    constexpr std::size_t kLargePage = std::size_t(2) << 20;
    // Rounded up to whole large pages: 800 x 600 pixels need 1,920,000 bytes and get 2,097,152.
    const std::size_t bytes = (std::size_t(width) * std::size_t(height) * sizeof(raster::Pixel) + kLargePage - 1) /
                              kLargePage * kLargePage;
    // mmap promises only small-page alignment, so one large page more is mapped; an aligned start
    // with `bytes` after it then fits wherever the mapping lands. MAP_NORESERVE sets no swap aside
    // for pages that may never be written.
    void* mapped = mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                        -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    auto* const start = static_cast<char*>(mapped);
    // Rounds up to a multiple of 2 MiB. A start at 5 MiB gives 6 MiB, and 1 MiB is unmapped on
    // each side; an aligned start loses nothing in front and the whole extra page behind.
    auto* const aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kLargePage - 1) & ~(kLargePage - 1));
    if (aligned > start) munmap(start, std::size_t(aligned - start));
    if (start + kLargePage > aligned) munmap(aligned + bytes, std::size_t(start + kLargePage - aligned));
    // Only a hint, so the result is not looked at: where it is refused, the section works on small
    // pages.
    madvise(aligned, bytes, MADV_HUGEPAGE);
    auto* bitmap = new SectionBitmap;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->section = reinterpret_cast<raster::Pixel*>(aligned);
    bitmap->bytes = bytes;
    return bitmap;
}

HDC CreateCompatibleDC(HDC) { return new DeviceContext; }

// Frees the drawing state alone; the selected bitmap and pen stay with their owners.
BOOL DeleteDC(HDC dc) {
    delete dc;
    return dc != nullptr;
}

BOOL DeleteObject(HGDIOBJ object) {
    delete object;
    return object != nullptr;
}

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::Attach(HGDIOBJ object) {
    // Refused before anything is freed, so a failed creation leaves the object held so far in
    // place.
    if (object == nullptr) return FALSE;
    DeleteObject();
    m_hObject = object;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

// Detaches before freeing, so the member never holds a freed handle and a second call returns
// FALSE.
BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr) return FALSE;
    ::DeleteObject(Detach());
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    auto* pen = new GdiPen;
    pen->style = style;
    pen->width = width;
    pen->color = color;
    return Attach(pen);
}

CDC::~CDC() { DeleteDC(); }

BOOL CDC::Attach(HDC dc) {
    if (dc == nullptr) return FALSE;
    DeleteDC();
    m_hDC = dc;
    // Set nowhere else, so DeleteDC forgets, but does not free, a surface put into m_hDC directly.
    m_ownsDC = true;
    return TRUE;
}

HDC CDC::Detach() {
    HDC dc = m_hDC;
    m_hDC = nullptr;
    m_ownsDC = false;
    return dc;
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr) return FALSE;
    // Read first, because Detach clears the flag.
    const bool owned = m_ownsDC;
    HDC dc = Detach();
    if (owned) ::DeleteDC(dc);
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

// The first bitmap or pen selected also returns null, so null alone does not mean failure.
HGDIOBJ CDC::SelectGdiObject(HDC dc, HGDIOBJ object) {
    if (dc == nullptr || object == nullptr) return nullptr;
    if (auto* bitmap = dynamic_cast<HBITMAP>(object)) {
        HBITMAP previous = dc->bitmap;
        dc->bitmap = bitmap;
        // A bitmap still in palette indices gets its pixels when it is drawn
        // on or read as pixels (Drawable); copies from it need none.
        if (bitmap->IndexedOnly())
            dc->target = {nullptr, bitmap->width, bitmap->height, bitmap->width, {0, 0, bitmap->width, bitmap->height}};
        else
            dc->target = raster::MakeTarget(bitmap->Bits(), bitmap->width, bitmap->height, bitmap->width);
        // Taken after the target is replaced: this is the new bitmap's clip, the one SelectClipRgn
        // goes back to.
        dc->ownClip = dc->target.clip;
        return previous;
    }
    if (auto* pen = dynamic_cast<HPEN>(object)) {
        HPEN previous = dc->pen;
        dc->pen = pen;
        return previous;
    }
    return nullptr;
}

CPen* CDC::SelectObject(CPen* pen) {
    // The surface knows only the raw handle, so the wrapper is remembered here for callers that
    // select it again later.
    CPen* previous = m_pSelectedPen;
    // Null goes back to the default pen.
    if (m_hDC) m_hDC->pen = pen ? pen->GetPen() : nullptr;
    m_pSelectedPen = pen;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* previous = m_pSelectedBitmap;
    if (bitmap) SelectGdiObject(m_hDC, bitmap->m_hObject);
    m_pSelectedBitmap = bitmap;
    return previous;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, DWORD rop) {
    if (m_hDC == nullptr || source == nullptr || source->m_hDC == nullptr || rop != SRCCOPY) return FALSE;
    DeviceContext& from = *source->m_hDC;
    // Null pixels mean a bitmap that was in indices when selected, or no bitmap at all.
    if (from.target.pixels == nullptr) {
        // A bitmap still in palette indices is copied from its indices.
        if (const raster::IndexedPixels* indexed = from.bitmap ? from.bitmap->IndexedOnly() : nullptr) {
            raster::CopyIndexedBlock(Drawable(*m_hDC), x, y, width, height, *indexed, xSrc, ySrc);
            return TRUE;
        }
        // The same bitmap may have been expanded through another surface since it was selected
        // here. IndexedOnly is then null, and Drawable fetches the pixels that now exist.
        if (Drawable(from).pixels == nullptr) return FALSE;
    }
    const raster::Target& f = from.target;
    raster::Copy(Drawable(*m_hDC), x, y, width, height, f.pixels, f.width, f.height, f.stride, xSrc, ySrc);
    return TRUE;
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSrc, int ySrc, int srcWidth,
                     int srcHeight, DWORD rop) {
    if (m_hDC == nullptr || source == nullptr || source->m_hDC == nullptr || rop != SRCCOPY) return FALSE;
    // Unlike in BitBlt, a source in palette indices is expanded here and keeps its 32-bit pixels
    // afterwards.
    const raster::Target& from = Drawable(*source->m_hDC);
    if (from.pixels == nullptr) return FALSE;
    raster::ScaledCopy(Drawable(*m_hDC), x, y, width, height, from.pixels, from.width, from.height, from.stride, xSrc,
                       ySrc, srcWidth, srcHeight);
    return TRUE;
}

BOOL CDC::StretchBltOver(int x, int y, int width, int height, CDC* layer, int xSrc, int ySrc, int srcWidth,
                         int srcHeight, CDC* background, COLORREF fill, const CRect* drawn, int backgroundStep,
                         int fullWidth, int fullHeight) {
    if (m_hDC == nullptr || layer == nullptr || layer->m_hDC == nullptr) return FALSE;
    const raster::Target& from = Drawable(*layer->m_hDC);
    const raster::Target* under = background && background->m_hDC ? &Drawable(*background->m_hDC) : nullptr;
    if (from.pixels == nullptr) return FALSE;
    // A reduced background's own size is not the full one's, so the caller's full size is passed
    // instead, while the stride stays that of the reduced buffer. With a step of 4, its pixel (10,
    // 20) stands for (82, 42) of the full one.
    const bool reduced = backgroundStep > 1;
    raster::ComposeReduced(Drawable(*m_hDC), x, y, width, height, from.pixels, from.width, from.height, from.stride,
                           xSrc, ySrc, srcWidth, srcHeight, under ? under->pixels : nullptr,
                           under ? (reduced ? fullWidth : under->width) : 0,
                           under ? (reduced ? fullHeight : under->height) : 0, under ? under->stride : 0, PixelOf(fill),
                           drawn ? raster::ClipRect{drawn->left, drawn->top, drawn->right, drawn->bottom}
                                 : raster::ClipRect{0, 0, from.width, from.height},
                           backgroundStep);
    return TRUE;
}

int CDC::GetClipBox(CRect* rect) const {
    CRect box;
    if (m_hDC != nullptr) {
        // Read without Drawable, since the size and clip are known while the bitmap is still in
        // indices.
        const raster::Target& t = m_hDC->target;
        box = IntersectRects(CRect(t.clip.left, t.clip.top, t.clip.right, t.clip.bottom),
                             CRect(0, 0, t.width, t.height));
    }
    if (box.IsRectEmpty()) box = CRect();
    if (rect) *rect = box;
    return box.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) {
    if (m_hDC == nullptr) return 0;
    raster::ClipRect& c = m_hDC->target.clip;
    // The clip can only shrink here: (0, 0, 100, 80) cut with (60, 20, 200, 50) leaves (60, 20,
    // 100, 50).
    c = {std::max(c.left, x1), std::max(c.top, y1), std::min(c.right, x2), std::min(c.bottom, y2)};
    // Rectangles that do not meet give crossed edges; as all zeros, the clip stays empty through
    // later cuts.
    if (c.left >= c.right || c.top >= c.bottom) c = {0, 0, 0, 0};
    return GetClipBox(nullptr);
}

int CDC::SelectClipRgn(std::nullptr_t) {
    if (m_hDC == nullptr) return 0;
    m_hDC->target.clip = m_hDC->ownClip;
    return GetClipBox(nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    if (m_hDC) raster::FillRect(Drawable(*m_hDC), x, y, cx, cy, PixelOf(color));
}

CPoint CDC::MoveTo(int x, int y) {
    if (m_hDC == nullptr) return {};
    const raster::Point previous = m_hDC->position;
    SetPosition(*m_hDC, x, y);
    return {previous.x, previous.y};
}

BOOL CDC::LineTo(int x, int y) {
    if (m_hDC == nullptr) return FALSE;
    const raster::Point from = m_hDC->position;
    raster::Line(Drawable(*m_hDC), PenOf(*m_hDC), from.x, from.y, x, y);
    // The next line starts here even when the clip hid this one.
    SetPosition(*m_hDC, x, y);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int length) {
    if (m_hDC == nullptr || text == nullptr) return FALSE;
    sysfont::DrawText(Drawable(*m_hDC), x, y, text, length);
    return TRUE;
}


int CDC::GetArcDirection() const { return m_hDC ? m_hDC->arcDirection : 0; }

int CDC::SetArcDirection(int direction) {
    if (m_hDC == nullptr || (direction != AD_CLOCKWISE && direction != AD_COUNTERCLOCKWISE)) return 0;
    const int previous = m_hDC->arcDirection;
    m_hDC->arcDirection = direction;
    return previous;
}

BOOL CDC::ArcTo(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, int xStart,
                int yStart, int xEnd, int yEnd) {
    if (m_hDC == nullptr) return FALSE;
    // The arc begins from the current position and returns the one to go on from, so a following
    // LineTo or ArcTo continues the outline.
    m_hDC->position = raster::ArcTo(Drawable(*m_hDC), PenOf(*m_hDC), m_hDC->position, left, top, right, bottom,
                                    {xStart, yStart}, {xEnd, yEnd}, m_hDC->arcDirection == AD_CLOCKWISE);
    return TRUE;
}
