// Lines of a points file cut into fields as libcsv cuts them, for the block
// reading (points_blocks.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace points_detail {

inline bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Cuts one line (its line end taken off) into fields as libcsv does: spaces
// and tabs around a field are dropped, a quoted field keeps what is between
// its quotes with each doubled quote made one. False for what the line
// reading must judge: a quote inside an unquoted field, text after a closing
// quote, a quote that does not close, a carriage return, more fields than
// `most`.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t most) : m_fields(most + 1) {}

    const std::string_view* Fields() const { return m_fields.data(); }

    // Without quotes or carriage returns in the line, as the block showed.
    bool SplitPlain(const char* p, const char* end, std::size_t& count);
    bool Split(const char* p, const char* end, std::size_t& count);

private:
    // A quoted field from its opening quote at `p`; `p` ends past its closing quote.
    bool Quoted(const char*& p, const char* end, std::string_view& field);

    std::vector<std::string_view> m_fields;
    std::string m_unquoted;
};

}  // namespace points_detail
