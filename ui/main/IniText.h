// The text of an INI file, read and changed the way the system's profile
// functions read it, every byte that a change does not need kept as it was.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A section starts at a line "[name]"; a key line is "name=value". Names are
// found without regard to letter case, a key's name and value without the
// blanks around them, a value also without one pair of quotes around it; the
// first of two equal sections, or of two equal keys in a section, counts.
// Lines end at CR, LF or CR LF; a UTF-8 byte order mark is skipped.
class TIniText {
public:
    explicit TIniText(std::string text = {}) : FText(std::move(text)) {}

    const std::string& Text() const { return FText; }
    // The key's value, nothing when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Rewrites the key's line, or adds the key after the last line of its
    // section that is not blank, or adds the section at the end. New lines end
    // with CR LF. The value is written as given.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

private:
    struct TLine {
        size_t Start;  // first character
        size_t End;    // after the last character, before the line break
        size_t Next;   // after the line break
    };
    std::vector<TLine> Lines() const;
    std::string_view Content(const TLine& line) const;
    // The section's name when the line opens one.
    std::optional<std::string_view> SectionName(const TLine& line) const;
    // Index of the section's first line after its header, and of the line
    // that ends it (the next section's header or the end); nothing when missing.
    struct TRange {
        size_t First, Last;
    };
    std::optional<TRange> FindSection(const std::vector<TLine>& lines, std::string_view section) const;
    std::optional<size_t> FindKey(const std::vector<TLine>& lines, TRange range, std::string_view key) const;

    std::string FText;
};
