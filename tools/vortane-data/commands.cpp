/*
 * Picks one command from the arguments, runs it, and turns whatever happens into an exit status.
 * runCommand checks the name, the operand count and the icon size before it touches a file, so
 * wrong usage gives 2 and never shows up as a failed read. The commands that take a FILE go
 * through readBlock, which cuts the data block out of it; build goes the other way, from parsed
 * and validated sources to a file. Trouble with files travels as exceptions to the handlers at the
 * end of runCommand, while build prints source problems itself.
 */
#include "vortane-data/commands.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "host/media_files/png_writer.h"
#include "vortane-data/block_decoder.h"
#include "vortane-data/block_layout.h"
#include "vortane-data/icon_sheet.h"
#include "vortane-data/ship_icon.h"
#include "vortane-data/source_parser.h"
#include "vortane-data/text_format.h"
#include "vortane-data/validation.h"

namespace vortane::data_tool {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Macros are joined in as string literals, and the numbers are typed by hand. The icon's 16 to
// 1024 has to be kept in step with kSmallestShipIcon and kLargestShipIcon, which do the actual
// checking.
constexpr std::string_view kHelp =
    "usage: vortane-data COMMAND ...\n"
    "\n"
    "  build DATA_DIR OUT_FILE   make a 60416-byte VORTANE.EXE from the *.txt sources in DATA_DIR\n"
    "  checksum FILE             print the data block checksum of FILE, in decimal, as the build\n"
    "                            setting VORTANE_EXPECTED_CHECKSUM takes it\n"
    "  show FILE                 print every table of FILE's data block, icons as pictures, in\n"
    "                            the language of the sources\n"
    "  sheet FILE OUT.png        draw every icon of FILE's data block, enlarged, for review\n"
    "  icon FILE SIZE OUT.png    draw the reserve ship of FILE's data block as a SIZE x SIZE\n"
    "                            application icon (16 to 1024) with a transparent background\n"
    "  --help                    this text\n"
    "  --version                 print the version\n"
    "\n"
    "Exit status: 0 done, 1 bad sources or a file that cannot be read or written, 2 wrong usage.\n"
    "The sources' language is described in the README.md beside the stand-in data set's own\n"
    "sources, installed in " VORTANE_STANDIN_DOCS "/ (data/standin/ of the source tree).\n";

// Not derived from std::exception, so only a handler that names it catches it. The message already
// starts with the path concerned.
struct Failure {
    std::string message;
};

BlockBytes readBlock(const std::string& path) {
    // A directory opens as a stream but fails on the first read; a FIFO or device may never end.
    std::error_code ec;
    // A path that does not exist passes this test and fails at the open below, which gives it the
    // "cannot open" message. The error_code overloads keep the file system queries from throwing.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        throw Failure{path + ": not a regular file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{path + ": cannot open the file"};
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    BlockBytes block{};
    if (!extractBlock(bytes, block)) {
        throw Failure{path + ": " + std::to_string(bytes.size()) +
                      " bytes are too few to hold the data block (bytes " +
                      std::to_string(DataBlock::kFileOffset) + " to " +
                      std::to_string(DataBlock::kFileOffset + DataBlock::kSize - 1) + ")"};
    }
    return block;
}

// Parsing and validation both finish before the output is opened, so bad sources leave an existing
// OUT_FILE as it was.
int build(const std::string& directory, const std::string& outFile, std::ostream& err) {
    DataSet set;
    try {
        set = parseSources(readSourceDirectory(directory));
    } catch (const SourceError& error) {
        err << error.what() << "\n";
        return kFailed;
    }
    const std::vector<Problem> problems = validateDataSet(set, {directory, 0});
    if (!problems.empty()) {
        for (const Problem& p : problems) err << p.text() << "\n";
        return kFailed;
    }
    const std::vector<std::uint8_t> file = buildLegacyFile(buildBlock(set));
    std::ofstream out(outFile, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    // Closing pushes out buffered bytes, so it has to come before the test. The stream keeps its
    // failed state, and one check then covers the open, the write and the close.
    out.close();
    if (!out) throw Failure{outFile + ": cannot write the file"};
    return kDone;
}

// The mask holds the result to four digits, so it fits the buffer, and 255 becomes "00FF".
std::string hexWord(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

void show(const std::string& path, std::ostream& out) {
    const BlockBytes block = readBlock(path);
    const BlockReader in(block);
    out << "# " << path << ": data block checksum " << blockChecksum(block) << "\n";
    // The block stores the offset word first and the segment word two bytes later; they are
    // printed the other way round, as segment:offset.
    out << "# screen pointer " << hexWord(in.word(address::kScreenPointer + 2)) << ":"
        << hexWord(in.word(address::kScreenPointer)) << "\n";
    for (const UnreadStretch& s : unreadStretches()) {
        int nonZero = 0;
        // The last address is included. An int counter can step past 65535, where a 16-bit one
        // would wrap and never end the loop.
        for (int a = s.first; a <= s.last; ++a)
            nonZero += in.byte(static_cast<std::uint32_t>(a)) != 0;
        out << "# block addresses " << s.first << ".." << s.last << " are not read: ";
        out << (nonZero == 0 ? std::string("all zero")
                             : std::to_string(nonZero) + " bytes not zero")
            << "\n";
    }
    out << "\n" << formatDataSet(decodeBlock(block));
}

// The decimal number `text` says, when it is one within [least, most].
std::optional<int> wholeNumber(const std::string& text, int least, int most) {
    // from_chars takes no leading space or plus sign and reports overflow as an error. Comparing
    // end with the end of the text refuses trailing characters, so "64px" gives nothing although
    // 64 was read.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

int usage(std::ostream& err, const std::string& what) {
    err << "vortane-data: " << what << " (see vortane-data --help)\n";
    return kUsage;
}

}  // namespace

int runCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return usage(err, "no command given");
    const std::string& command = args[0];
    struct Shape {
        std::string_view name;
        std::size_t operands;
        std::string_view usage;
    };
    // The operand count leaves out the command itself, and the usage text is quoted when the count
    // is wrong. A new command needs a row here and a branch in the chain below.
    static constexpr std::array<Shape, 7> kShapes = {{{"--help", 0, "--help"},
                                                      {"--version", 0, "--version"},
                                                      {"build", 2, "build DATA_DIR OUT_FILE"},
                                                      {"checksum", 1, "checksum FILE"},
                                                      {"show", 1, "show FILE"},
                                                      {"sheet", 2, "sheet FILE OUT.png"},
                                                      {"icon", 3, "icon FILE SIZE OUT.png"}}};
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
        if (s.name == command) shape = &s;
    if (!shape) return usage(err, "unknown command \"" + command + "\"");
    // This has to come before any use of args[1] to args[3]: past it, the chosen command has all
    // its operands.
    if (args.size() != shape->operands + 1)
        return usage(err, "it is written \"vortane-data " + std::string(shape->usage) + "\"");
    // Checked ahead of the try block, so a bad SIZE is reported as usage even if FILE cannot be
    // read either.
    const std::optional<int> iconSize =
        command == "icon" ? wholeNumber(args[2], kSmallestShipIcon, kLargestShipIcon)
                          : std::nullopt;
    if (command == "icon" && !iconSize)
        return usage(err, "the icon's SIZE is a whole number from " +
                              std::to_string(kSmallestShipIcon) + " to " +
                              std::to_string(kLargestShipIcon) + ", not \"" + args[2] + "\"");

    try {
        if (command == "--help") {
            out << kHelp;
        } else if (command == "--version") {
            out << "vortane-data " << VORTANE_VERSION << "\n";
        } else if (command == "build") {
            // Returns its own status and skips the flush below, having written nothing to out.
            return build(args[1], args[2], err);
        } else if (command == "checksum") {
            out << blockChecksum(readBlock(args[1])) << "\n";
        } else if (command == "show") {
            show(args[1], out);
        } else if (command == "sheet") {
            host::writePng(args[2], drawIconSheet(readBlock(args[1])));
        } else if (command == "icon") {
            writeIconPng(args[3], drawShipIcon(readBlock(args[1]), *iconSize));
        }
    } catch (const Failure& failure) {
        err << "vortane-data: " << failure.message << "\n";
        return kFailed;
    } catch (const std::runtime_error& error) {
        // Takes in std::filesystem errors and others derived from std::runtime_error. Other
        // exception types, such as std::bad_alloc, go on to the caller.
        err << "vortane-data: " << error.what() << "\n";
        return kFailed;
    }
    // Output may still sit in a buffer when the command ends. Without the flush, a full disk or
    // closed pipe could go unnoticed and the status would be 0.
    if (!out.flush()) {
        err << "vortane-data: standard output: cannot write\n";
        return kFailed;
    }
    return kDone;
}

}  // namespace vortane::data_tool
