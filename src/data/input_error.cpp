/*
 * Builds the exception's what() line through InputProblem, so thrown and returned problems read
 * alike.
 */
#include "data/input_error.h"

#include "data/input_result.h"

InputError::InputError(const std::string& what, const std::string& file, std::int64_t line, const std::string& reason)
    : std::runtime_error(InputProblem{what, file, line, reason}.Message()), m_file(file), m_line(line), m_reason(reason) {}
