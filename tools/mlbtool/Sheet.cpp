// mlbtool sheet: a contact sheet of one library as a PNG.
#include "ContactSheet.h"
#include "LibraryRead.h"
#include "TextPainter.h"
#include "Thumbnails.h"
#include "Tool.h"
#include "rtl/SafeFile.h"
#include "rtl/Streams.h"

namespace {
constexpr int DefaultColumns = 10;
constexpr int MaxColumns = 1000;

int Sheet(const TTool& tool, const TCommandLine& line)
{
    const std::string& path = line.Operands()[0];
    const std::string& out = line.Operands()[1];
    int columns = line.Number("columns", DefaultColumns, 1, MaxColumns);
    TLibrary library;
    if (!LoadLibrary(tool, library, path))
        return ExitUnreadable;
    std::string problem;
    std::unique_ptr<TTextPainter> text = CreateTextPainter(problem);
    if (!text)
        tool.Note("the sheet shows no names: " + problem);
    TRgbImage sheet = DrawContactSheet(library, columns, text.get());
    std::vector<uint8_t> png = EncodePng(sheet.Width(), sheet.Height(), sheet.Bytes());
    if (png.empty())
        return tool.Fail(ExitFailed, "cannot encode a picture of " + std::to_string(sheet.Width()) + " x " +
                                         std::to_string(sheet.Height()) + " pixels");
    WriteFileSafely(out, [&](TStream& stream) { stream.WriteBuffer(png.data(), png.size()); });
    int rows = (library.Count() + columns - 1) / columns;
    tool.Out << Plural(library.Count(), "thumbnail") << " in " << Plural(columns, "column") << " and "
             << Plural(rows < 1 ? 1 : rows, "row") << " (" << sheet.Width() << " x " << sheet.Height()
             << " pixels) written to " << out << "\n";
    return ExitOk;
}
}  // namespace

const TCommand SheetCommand = {
    "sheet", "[--columns N] FILE OUT.png",
    "    One picture of every thumbnail of the library FILE with its name under\n"
    "    it, in library order, as the librarian's grid shows them at its largest\n"
    "    size (cells of 64 x 76 pixels under a 14-pixel title bar).\n",
    "\n"
    "  --columns N  Thumbnails in a row, 1 to 1000; 10 when not given. The\n"
    "               picture is N x 64 pixels wide and 14 + rows x 76 high.\n"
    "\n"
    "OUT.png is replaced only when the whole picture is written.\n"
    "Exit status 0, 1 when OUT.png cannot be written, 2 when FILE cannot be\n"
    "opened or N is out of range.\n",
    {{"columns", "N", false}}, 2, 2, Sheet};
