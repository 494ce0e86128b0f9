/*
 * Runs a painter callback against a cairo surface and returns the result as PNG, SVG or PDF bytes,
 * or as raw pixels. PNG goes through an image surface and the project's encoder, while the vector
 * formats stream into a byte vector that is complete once the surface is finished. Cairo reports
 * failures as a status kept on its objects, and these are turned into ChartError after drawing and
 * after finishing. The size and font limits apply to charts, not to callers that go straight to
 * RenderVector.
 */
#include <cairo-pdf.h>
#include <cairo-svg.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <string>

#include "chart/chart_paint.h"
#include "image/png_encode.h"

namespace chart {
namespace {

constexpr int kMinSize = kSmallestChart, kMaxSize = kLargestChart;
constexpr double kMinFont = 4, kMaxFont = 100;

}  // namespace

void CheckStyle(const ChartStyle& style) {
    if (style.width < kMinSize || style.width > kMaxSize || style.height < kMinSize || style.height > kMaxSize)
        throw ChartError("chart size " + std::to_string(style.width) + " x " + std::to_string(style.height) +
                         " is outside " + std::to_string(kMinSize) + " to " + std::to_string(kMaxSize));
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(style.fontSize >= kMinFont && style.fontSize <= kMaxFont))
        throw ChartError("chart font size " + std::to_string(style.fontSize) + " is outside 4 to 100");
}

namespace {

void Check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) throw ChartError(std::string("cannot draw the chart: ") + cairo_status_to_string(status));
}

// Cairo's output goes into memory; the caller decides where it is written.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // Cairo calls this from C code, which an exception must not pass through. The status returned
    // instead stays on the surface, where Finish finds it.
    try {
        auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
        bytes->insert(bytes->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    } catch (const std::bad_alloc&) {
        return CAIRO_STATUS_NO_MEMORY;
    }
}

class Surface {
public:
    // Takes over the caller's reference, which the destructor gives back; copying is off so that
    // this happens once.
    explicit Surface(cairo_surface_t* surface) : m_surface(surface) { Check(cairo_surface_status(surface)); }
    ~Surface() { cairo_surface_destroy(m_surface); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_surface_t* Get() const { return m_surface; }

    void Paint(const Painter& paint) {
        const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(m_surface), cairo_destroy);
        Check(cairo_status(cr.get()));
        paint(cr.get());
        // An error stays on the context and later calls do nothing, so one check after the painter
        // covers its whole drawing.
        Check(cairo_status(cr.get()));
    }
    // Writes out what a vector surface still holds.
    void Finish() {
        // Must come before the bytes are read, since the end of the document is written here.
        cairo_surface_finish(m_surface);
        Check(cairo_surface_status(m_surface));
    }

private:
    cairo_surface_t* m_surface;
};

// A fixed creation date when SOURCE_DATE_EPOCH (seconds since 1970, the
// reproducible-builds convention) asks for one, so that the same chart gives
// the same bytes; otherwise cairo writes the time of drawing.
void SetCreationDate(cairo_surface_t* pdf) {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0') return;
    char* end = nullptr;
    // strtoll reports overflow through errno and does not clear it on success, so an old value
    // would look like a failure.
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // Text after the number, such as "12abc", a negative value or an overflow leaves cairo's own
    // date in place.
    if (*end != '\0' || errno != 0 || seconds < 0 || seconds > 253402300799LL) return;  // up to 9999
    const auto time = std::time_t(seconds);
    std::tm utc{};
    if (gmtime_r(&time, &utc) == nullptr) return;
    char date[32];
    // UTC, as the closing Z says: 0 gives "1970-01-01T00:00:00Z", whose 20 characters fit the
    // buffer.
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, date);
}

// The caller owns the surface, and `bytes` must outlive it because cairo writes there until the
// surface is finished. A format other than Pdf gives an SVG, so Render deals with Png before
// coming here.
cairo_surface_t* VectorSurface(ChartFormat format, int width, int height, std::vector<unsigned char>* bytes) {
    if (format == ChartFormat::Pdf) {
        cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(AppendBytes, bytes, width, height);
        cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "QUIVALE Results Viewer");
        SetCreationDate(pdf);
        return pdf;
    }
    cairo_surface_t* svg = cairo_svg_surface_create_for_stream(AppendBytes, bytes, width, height);
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    return svg;
}

}  // namespace

std::vector<ChartBytes> RenderAll(const std::vector<ChartFormat>& formats, const ChartStyle& style,
                                  const Painter& paint) {
    std::vector<ChartBytes> drawings;
    // The painter runs once per format, so it must draw the same thing each time it is called.
    for (ChartFormat format : formats) drawings.push_back(Render(format, style, paint));
    return drawings;
}

ChartBytes Render(ChartFormat format, const ChartStyle& style, const Painter& paint) {
    CheckStyle(style);
    if (format == ChartFormat::Png) {
        // The project's one PNG encoder: fast, and palette PNGs where the
        // chart has few colours.
        ChartPixels pixels = RenderPixels(style, paint);
        PixelImage image;
        image.width = pixels.width;
        image.height = pixels.height;
        image.pixels = std::move(pixels.pixels);
        return EncodePng(image);
    }
    return RenderVector(format, style.width, style.height, paint);
}

ChartBytes RenderVector(ChartFormat format, int width, int height, const Painter& paint) {
    std::vector<unsigned char> bytes;
    Surface vector(VectorSurface(format, width, height, &bytes));
    vector.Paint(paint);
    vector.Finish();
    return bytes;
}

// Cairo's ARGB32 is a native 32-bit word 0xAARRGGBB, premultiplied; the
// white background makes every pixel opaque, so premultiplying changes nothing.
ChartPixels RenderPixels(const ChartStyle& style, const Painter& paint) {
    CheckStyle(style);
    // The size is worked out in std::size_t, and the pixels start at zero, which is transparent
    // until the painter lays its background.
    ChartPixels out{style.width, style.height, std::vector<std::uint32_t>(std::size_t(style.width) * style.height)};
    auto* data = reinterpret_cast<unsigned char*>(out.pixels.data());
    // Cairo draws straight into `out.pixels`, with rows packed at four bytes a pixel, so the
    // vector must not be resized while the surface is in use.
    Surface image(cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, style.width, style.height,
                                                      style.width * 4));
    image.Paint(paint);
    // Cairo may hold drawing back; the flush makes the pixels complete before they are read
    // directly.
    cairo_surface_flush(image.Get());
    return out;
}

}  // namespace chart
