// What is wrong with an input file, and where: thrown by the readers of the
// plan frame and the points CSV, carrying the kind of file, its name, the
// line (1-based; 0 when it is the file as a whole) and the reason. what() is
// the one line a tool prints:
//   "points file 'walk.csv' line 4: 'abc' in column x_est is not a number"
//   "plan frame 'plan.yaml': no resolution"
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

class InputError : public std::runtime_error {
public:
    InputError(const std::string& what, const std::string& file, std::int64_t line, const std::string& reason);

    const std::string& File() const { return m_file; }
    std::int64_t Line() const { return m_line; }
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_file;
    std::int64_t m_line;
    std::string m_reason;
};
