// The plan's scale: how many plan pixels make a metre, wherever it comes
// from (quivale-plot's --pixels-per-metre, a plan frame's resolution, the
// two points of F4). Every distance in metres is worked out here, by one
// rule: pixels / pixels-per-metre, and back metres * pixels-per-metre.
#pragma once

#include <cmath>

// The unit a file's errors come in: plan pixels (a results file), or metres
// (a points file).
enum class ErrorUnit { Pixels, Metres };

class Scale {
public:
    // No scale: distances are in pixels only.
    Scale() = default;

    // A number that is not finite or not above 0 gives no scale.
    static Scale FromPixelsPerMetre(double pixelsPerMetre) {
        Scale scale;
        if (std::isfinite(pixelsPerMetre) && pixelsPerMetre > 0) scale.m_pixelsPerMetre = pixelsPerMetre;
        return scale;
    }
    // A plan frame's resolution.
    static Scale FromMetresPerPixel(double metresPerPixel) {
        return metresPerPixel > 0 ? FromPixelsPerMetre(1 / metresPerPixel) : Scale();
    }

    bool Has() const { return m_pixelsPerMetre > 0; }
    // 0 without a scale.
    double PixelsPerMetre() const { return m_pixelsPerMetre; }

    // These need a scale.
    double Metres(double pixels) const { return pixels / m_pixelsPerMetre; }
    double Pixels(double metres) const { return metres * m_pixelsPerMetre; }

    bool operator==(const Scale& other) const { return m_pixelsPerMetre == other.m_pixelsPerMetre; }
    bool operator!=(const Scale& other) const { return !(*this == other); }

private:
    double m_pixelsPerMetre = 0;
};
