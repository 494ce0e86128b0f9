// The progress of one long operation (reading a large file), shown through
// the dialog seam while the object lives.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class ProgressBox {
public:
    explicit ProgressBox(std::string text);
    ~ProgressBox();
    ProgressBox(const ProgressBox&) = delete;
    ProgressBox& operator=(const ProgressBox&) = delete;

    // `done` of `total` (0 when unknown); false once the user asked to stop.
    bool Step(std::int64_t done, std::int64_t total);

private:
    std::string m_text;
    std::chrono::steady_clock::time_point m_start;
    bool m_reported = false;
};
