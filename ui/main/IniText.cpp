/*
 * Looks up and edits keys in INI text that is kept as one string. Value and SetValue both split
 * FText into line offsets, narrow them to a section with FindSection and look for the key's line
 * with FindKey. Value returns a copy of what it finds, while SetValue replaces or inserts just one
 * piece of FText. Offsets and views fit only the text they were made from, so an edit must come
 * after all lookups.
 */
#include "ui/main/IniText.h"

namespace {
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char LowerAscii(char c)
{
    // Only A to Z are folded; other bytes, such as those of accented letters, must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    return true;
}

const std::string_view Utf8Mark = "\xEF\xBB\xBF";
}  // namespace

std::vector<TIniText::TLine> TIniText::Lines() const
{
    std::vector<TLine> lines;
    // Offsets still count from the start of FText, so after a mark the first line starts at 3.
    size_t start = FText.compare(0, Utf8Mark.size(), Utf8Mark) == 0 ? Utf8Mark.size() : 0;
    while (start < FText.size()) {
        size_t end = FText.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = FText.size();
        // For "a=1\r\nb=2" the lines are {0, 3, 5} and {5, 8, 8}. Next equals End only on a last
        // line without a break, which SetValue relies on.
        size_t next = end == FText.size() ? end : end + (FText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        lines.push_back(TLine{start, end, next});
        start = next;
    }
    return lines;
}

std::string_view TIniText::Content(const TLine& line) const
{
    return std::string_view(FText).substr(line.Start, line.End - line.Start);
}

std::optional<std::string_view> TIniText::SectionName(const TLine& line) const
{
    std::string_view text = Trimmed(Content(line));
    size_t close = text.rfind(']');
    if (text.empty() || text.front() != '[' || close == std::string_view::npos)
        return std::nullopt;
    // The text starts with '[', so close is at least 1 and the length cannot wrap. The last ']'
    // counts: "[a]b] note" gives "a]b". Blanks inside the brackets stay part of the name.
    return text.substr(1, close - 1);
}

std::optional<TIniText::TRange> TIniText::FindSection(const std::vector<TLine>& lines,
                                                       std::string_view section) const
{
    for (size_t i = 0; i < lines.size(); ++i) {
        std::optional<std::string_view> name = SectionName(lines[i]);
        if (!name || !SameName(*name, section))
            continue;
        size_t last = i + 1;
        // Any header ends the section, even one that repeats its name. For "[a]", "x=1", "[b]" the
        // range is {1, 2}.
        while (last < lines.size() && !SectionName(lines[last]))
            ++last;
        return TRange{i + 1, last};
    }
    return std::nullopt;
}

std::optional<size_t> TIniText::FindKey(const std::vector<TLine>& lines, TRange range, std::string_view key) const
{
    for (size_t i = range.First; i < range.Last; ++i) {
        std::string_view text = Content(lines[i]);
        // The first '=' ends the name, and lines without one are passed over. A line ";Size=3" has
        // the name ";Size" and so does not match Size.
        size_t equals = text.find('=');
        if (equals != std::string_view::npos && SameName(Trimmed(text.substr(0, equals)), key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> TIniText::Value(std::string_view section, std::string_view key) const
{
    std::vector<TLine> lines = Lines();
    std::optional<TRange> range = FindSection(lines, section);
    if (!range)
        return std::nullopt;
    std::optional<size_t> found = FindKey(lines, *range, key);
    if (!found)
        return std::nullopt;
    std::string_view text = Content(lines[*found]);
    std::string_view value = Trimmed(text.substr(text.find('=') + 1));
    // The length test keeps a single quote character from counting as both ends. Blanks inside the
    // quotes survive, as trimming came before.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void TIniText::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    std::string line = std::string(key) + "=" + std::string(value);
    std::vector<TLine> lines = Lines();
    std::optional<TRange> range = FindSection(lines, section);
    if (!range) {
        // An unfinished last line is closed first, or the new header would be joined to it.
        if (!FText.empty() && FText.back() != '\r' && FText.back() != '\n')
            FText += "\r\n";
        FText += "[" + std::string(section) + "]\r\n" + line + "\r\n";
        return;
    }
    if (std::optional<size_t> found = FindKey(lines, *range, key)) {
        // Stopping at End keeps the line's own break, whichever kind it is.
        FText.replace(lines[*found].Start, lines[*found].End - lines[*found].Start, line);
        return;
    }
    size_t after = range->First - 1;  // the header, when nothing else is there
    // Blank lines before the next header stay below the new key: with "[a]", "x=1", "" and "[b]",
    // after ends at 1.
    for (size_t i = range->First; i < range->Last; ++i)
        if (!Trimmed(Content(lines[i])).empty())
            after = i;
    const TLine& previous = lines[after];
    if (previous.Next == previous.End) {
        // The last line of the file, without a line break.
        FText.insert(previous.End, "\r\n" + line);
        return;
    }
    // Next is the start of the following line, so the new line pushes that one down whole.
    FText.insert(previous.Next, line + "\r\n");
}
