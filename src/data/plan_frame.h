// The plan frame: a small YAML file, in the style of robotics map files,
// that places the plan's pixels in metres.
//   resolution: 0.05          # metres per pixel, > 0 (required)
//   origin: [-12.5, -3, 0]    # [ox, oy] or [ox, oy, yaw] in metres (required);
//                             # the outer bottom-left corner of the bottom-left pixel
//   image: floor2.bmp         # optional: the plan, relative to this file's folder
//   floor: 2                  # optional: the plan's floor
// Other keys are ignored. A yaw other than 0 (a turned plan) is refused.
#pragma once

#include <optional>
#include <string>

#include "data/file_reading.h"
#include "data/input_result.h"

struct PlanFrame {
    double resolution = 0;  // metres per pixel
    double originX = 0;     // metres
    double originY = 0;
    // The three numbers as the file writes them, for exact pixels; empty in a
    // frame made in code, whose doubles then stand for themselves.
    std::string resolutionText, originXText, originYText;
    std::string image;      // the path of the plan image, resolved against the file's folder; empty if none
    std::optional<int> floor;
};

// Why a resolution of `resolution` metres per pixel (as written: `written`)
// gives no scale: not above 0, or so small that 1 / resolution pixels to
// the metre is not finite; nothing when it gives one.
std::optional<std::string> ResolutionProblem(double resolution, const std::string& written);

// Reads the frame file at `path`: the frame, or the problem ("plan frame",
// the path, the line where that is known, the reason) of a file that cannot
// be read, is no YAML, or lacks or mistakes a key. RegularOnly refuses
// anything but a regular file before opening it.
InputResult<PlanFrame> ReadPlanFrame(const std::string& path, OpenPolicy policy = OpenPolicy::AnyReadable);
// The same from the file's text; `path` names it and places its image.
InputResult<PlanFrame> ParsePlanFrame(const std::string& text, const std::string& path);

// The frame as the file at `path` holds it, which ReadPlanFrame reads back
// as it is: resolution, origin with a yaw of 0, the image (an absolute path,
// or none when empty) relative to the file's folder, the floor when known.
std::string PlanFrameText(const PlanFrame& frame, const std::string& path);
// Writes that text through the safe writer; false when it cannot be written.
bool WritePlanFrame(const PlanFrame& frame, const std::string& path);

