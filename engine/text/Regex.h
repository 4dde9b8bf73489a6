#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A regular expression over ICU, with UTF-16 semantics (positions and lengths count UTF-16 code
// units; '.', \w and classes take a whole character, never half of a surrogate pair),
// look-ahead and look-behind. A pattern that does not compile matches nothing and logs an error.
class Regex {
public:
    enum Flags : unsigned { None = 0, IgnoreCase = 1, Multiline = 2, DotAll = 4 };

    explicit Regex(std::string_view pattern, unsigned flags = None);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool Valid() const;
    // A match anywhere in `text`.
    bool Search(std::string_view text) const;
    // The whole of `text` matches.
    bool FullMatch(std::string_view text) const;
    // Every match replaced by `replacement` ($1... name groups, ${name} a named one, and a backslash
    // quotes the next character). A replacement naming a group the pattern lacks logs an error and
    // leaves the text unchanged.
    std::string Replace(std::string_view text, std::string_view replacement) const;
    // The pieces between matches (empty pieces included; captured groups are not pieces).
    std::vector<std::string> Split(std::string_view text) const;
    // Every match's text.
    std::vector<std::string> Matches(std::string_view text) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
