// What the readers of the files a person writes by hand (plan frame, points
// CSV, floors, zones) hand back: the value read, or the problem that stopped
// the reading. The caller decides what a problem means: quivale-plot ends
// its run with it, the viewer's start says it and stops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "data/file_reading.h"

// What is wrong with an input file, and where: the kind of file ("points
// file", or "cannot read points file" when it cannot be read at all), its
// name, the line (1-based; 0 when it is the file as a whole) and the reason.
// Message() is the one line a program prints:
//   "points file 'walk.csv' line 4: 'abc' in column x_est is not a number"
//   "plan frame 'plan.yaml': no resolution"
struct InputProblem {
    std::string what;
    std::string file;
    std::int64_t line = 0;
    std::string reason;

    std::string Message() const;
};

// A value of T, or the problem in its place.
template <typename T>
class InputResult {
public:
    InputResult(T value) : m_content(std::in_place_index<0>, std::move(value)) {}
    InputResult(InputProblem problem) : m_content(std::in_place_index<1>, std::move(problem)) {}

    bool Ok() const { return m_content.index() == 0; }
    explicit operator bool() const { return Ok(); }

    // The value; only when Ok().
    const T& Value() const& { return std::get<0>(m_content); }
    T& Value() & { return std::get<0>(m_content); }
    T&& Value() && { return std::get<0>(std::move(m_content)); }
    // The problem; only when not Ok().
    const InputProblem& Problem() const { return std::get<1>(m_content); }

private:
    std::variant<T, InputProblem> m_content;
};

// The whole of a small file, at most `limit` bytes; a problem when it cannot
// be opened or read ("cannot read <what>"), or with RegularOnly when it is no
// regular file (a pipe, a terminal: never opened, so never waited for), or
// when it is larger (<what>). `what` names the kind of file.
InputResult<std::string> ReadSmallFile(const std::string& what, const std::string& path, std::size_t limit,
                                       OpenPolicy policy = OpenPolicy::AnyReadable);
