/*
 * Turns the text of the data sources into one DataSet. readSourceDirectory loads the files and
 * parseSources feeds them in order to a single Parser, which gathers one data set and one problem
 * list over all of them but starts each file with no section, formation or picture open. A line is
 * either a statement from the keyword table or a row of the picture opened last. A line that fails
 * throws a LineFault, which readFile records before it goes on, so one run reports many mistakes;
 * finish then returns the set or throws them together.
 */
#include "vortane-data/source_parser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "host/text/shown_text.h"
#include "vortane-data/palette.h"

namespace vortane::data_tool {

namespace {

enum class Section { None, Formation, Warble, StatusIcons, BouncerRows };

// A statement the language knows: the section it must stand in and the form quoted when its
// arguments are miscounted.
struct Keyword {
    std::string_view name;
    Section section;  // None: opens a section of its own
    std::string_view usage;
};

// A new statement needs an entry here and a branch in Parser::statement; without the entry its
// line would be taken for a picture row.
constexpr std::array<Keyword, 11> kKeywords = {{
    {"formation", Section::None, "formation LETTER"},
    {"warble", Section::None, "warble"},
    {"status-icons", Section::None, "status-icons"},
    {"bouncer-rows", Section::None, "bouncer-rows"},
    {"icon", Section::Formation, "icon SLOT"},
    {"frames", Section::Formation, "frames SLOT SLOT ..."},
    {"move", Section::Formation, "move DX DY SLOT"},
    {"tone", Section::Warble, "tone NUMBER HZ"},
    {"step", Section::Warble, "step NUMBER TONE BORDER-COLOUR"},
    {"status", Section::StatusIcons, "status NUMBER"},
    {"row-offset", Section::BouncerRows, "row-offset SLOT ROWS"},
}};

std::string_view sectionName(Section section) {
    switch (section) {
        case Section::Formation:
            return "a formation";
        case Section::Warble:
            return "the warble";
        case Section::StatusIcons:
            return "the status-icons";
        case Section::BouncerRows:
            return "the bouncer-rows";
        case Section::None:
            break;
    }
    return "no";
}

const Keyword* findKeyword(std::string_view word) {
    for (const Keyword& k : kKeywords)
        if (k.name == word) return &k;
    return nullptr;
}

// Also strips '\r', which lines of files with CR LF endings still carry, as the files are read in
// binary mode.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t", at), text.size());
        out.push_back(text.substr(at, end - at));
        at = end;
    }
    return out;
}

bool isPixel(char c) {
    return c == kUnchanged || c == kPadding || colourOfChar(c).has_value();
}

// Reports a problem on the line being read and abandons it.
struct LineFault {
    std::string what;
};

// Reads the whole word as a decimal int. from_chars takes a minus sign but no plus, so a plus is
// dropped first. An empty word, trailing characters as in "12x" and a value too large for int all
// end in a LineFault.
int number(std::string_view word) {
    std::string_view digits = word;
    if (digits.starts_with('+')) digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        throw LineFault{"expected a whole number, got \"" + host::shownText(word) + "\""};
    return value;
}

class Parser {
  public:
    void readFile(const SourceFile& file) {
        // Sections do not carry over: a file that goes straight to "icon 1" is refused even if the
        // file before it ended inside a formation.
        section_ = Section::None;
        formation_ = nullptr;
        grid_ = nullptr;
        std::istringstream lines(file.text);
        std::string raw;
        int lineNumber = 0;
        while (std::getline(lines, raw)) {
            ++lineNumber;
            const Location at{file.name, lineNumber};
            try {
                readLine(raw, at);
            } catch (const LineFault& fault) {
                problems_.push_back({at, fault.what});
                // The rows below a line that failed must not end up in the picture that was open
                // before it. They are reported as rows without a picture instead, each as a
                // problem of its own.
                grid_ = nullptr;
            }
        }
    }

    // To be called once, after the last file, as it moves the results out. A statement that fails
    // halfway may leave part of its data in set_, but then problems_ is not empty and the set is
    // never returned.
    DataSet finish() {
        if (!problems_.empty()) throw SourceError(fewPerFile(std::move(problems_)));
        return std::move(set_);
    }

  private:
    void readLine(std::string_view raw, const Location& at) {
        // The blank test looks at the raw line, before comments are cut off. That is what lets a
        // comment line stand inside a picture while a truly empty line ends it.
        if (trimmed(raw).empty()) {
            grid_ = nullptr;  // a blank line ends a picture
            return;
        }
        const std::string_view content = trimmed(raw.substr(0, raw.find('#')));
        if (content.empty()) return;  // a comment line, also inside a picture
        const std::vector<std::string_view> parts = words(content);
        // The first word decides: a keyword makes the line a statement, and anything else is tried
        // as a picture row.
        const Keyword* keyword = findKeyword(parts[0]);
        if (!keyword) {
            readGridRow(content, parts, at);
            return;
        }
        grid_ = nullptr;
        const std::vector<std::string_view> args(parts.begin() + 1, parts.end());
        // This check also guarantees that formation_ is set when "icon", "frames" or "move" is
        // handled, since Section::Formation is entered in openFormation alone, which sets the
        // pointer.
        if (keyword->section != Section::None && keyword->section != section_) {
            throw LineFault{"\"" + std::string(keyword->name) + "\" belongs in " +
                            std::string(sectionName(keyword->section)) + " section, not in " +
                            std::string(sectionName(section_)) + " section"};
        }
        statement(*keyword, args, at);
    }

    void readGridRow(std::string_view content, const std::vector<std::string_view>& parts,
                     const Location& at) {
        // Used just to choose the message when no picture is open: "..RR" is a stray row, whereas
        // "fromation" is an unknown statement.
        const bool looksLikePixels = std::all_of(content.begin(), content.end(), isPixel);
        if (!grid_) {
            if (looksLikePixels)
                throw LineFault{"a picture row must follow an \"icon\" or \"status\" line"};
            throw LineFault{"unknown statement \"" + host::shownText(parts[0]) + "\""};
        }
        if (parts.size() > 1) throw LineFault{"a picture row has no blanks inside it"};
        // Stops at the first bad character, so a row yields one problem however many wrong
        // characters it holds. The row's length is not examined here.
        for (const char c : content) {
            if (!isPixel(c)) {
                throw LineFault{"'" + host::shownText(std::string_view(&c, 1)) +
                                "' is not a pixel: use . (left as it is), " +
                                std::string(colourCharsHelp()) + ", or :: for a padding cell"};
            }
        }
        grid_->rows.push_back({std::string(content), at});
    }

    static void expectArgs(const Keyword& keyword, const std::vector<std::string_view>& args,
                           std::size_t count) {
        if (args.size() != count) {
            throw LineFault{"\"" + std::string(keyword.name) + "\" is written \"" +
                            std::string(keyword.usage) + "\""};
        }
    }

    // Carries out one statement, whose section has been checked already. "icon" and "status" leave
    // grid_ pointing at a new picture, to which the following lines are added.
    void statement(const Keyword& keyword, const std::vector<std::string_view>& args,
                   const Location& at) {
        const std::string_view name = keyword.name;
        if (name == "formation") {
            expectArgs(keyword, args, 1);
            openFormation(args[0], at);
        } else if (name == "warble") {
            expectArgs(keyword, args, 0);
            openOnce(set_.hasWarble, set_.warble.at, "warble", at);
            section_ = Section::Warble;
        } else if (name == "status-icons") {
            expectArgs(keyword, args, 0);
            openOnce(set_.hasStatusIcons, set_.statusIconsAt, "status-icons", at);
            section_ = Section::StatusIcons;
        } else if (name == "bouncer-rows") {
            expectArgs(keyword, args, 0);
            openOnce(set_.hasRowOffsets, set_.rowOffsetsAt, "bouncer-rows", at);
            section_ = Section::BouncerRows;
        } else if (name == "icon") {
            expectArgs(keyword, args, 1);
            const int slot = number(args[0]);
            if (formation_->icons.contains(slot)) {
                throw LineFault{"icon " + std::to_string(slot) + " of formation " +
                                formation_->letter + " is given twice"};
            }
            grid_ = &formation_->icons[slot];
            grid_->at = at;
        } else if (name == "frames") {
            // With no arguments this call is bound to throw; it is there to raise the usual usage
            // message, as "frames" takes any number of slots from one up.
            if (args.empty()) expectArgs(keyword, args, 1);
            if (formation_->hasFrames) throw LineFault{"the frames are given twice"};
            for (const std::string_view a : args) formation_->frames.push_back(number(a));
            formation_->hasFrames = true;
            formation_->framesAt = at;
        } else if (name == "move") {
            expectArgs(keyword, args, 3);
            formation_->path.push_back({number(args[0]), number(args[1]), number(args[2]), at});
        } else if (name == "tone") {
            expectArgs(keyword, args, 2);
            // The number given must equal the count of tones so far, so a tone's index in the
            // vector is its number in the source.
            expectNext(number(args[0]), static_cast<int>(set_.warble.tones.size()), "tone", 0);
            set_.warble.tones.push_back({number(args[1]), at});
        } else if (name == "step") {
            expectArgs(keyword, args, 3);
            // Steps are numbered from 1 but stored from 0: the first must be "step 1", and it
            // lands in steps[0].
            expectNext(number(args[0]), static_cast<int>(set_.warble.steps.size()) + 1, "step", 1);
            const std::optional<int> border =
                args[2].size() == 1 ? colourOfChar(args[2][0]) : std::nullopt;
            if (!border) {
                throw LineFault{"the border colour is one character of " +
                                std::string(colourCharsHelp())};
            }
            set_.warble.steps.push_back({number(args[1]), *border, at});
        } else if (name == "status") {
            expectArgs(keyword, args, 1);
            // Taken before the entry is added. As numbers must follow on without gaps, the size is
            // the next free index and a status icon cannot be given twice.
            const int index = static_cast<int>(set_.statusIcons.size());
            expectNext(number(args[0]), index, "status icon", 0);
            grid_ = &set_.statusIcons[index];
            grid_->at = at;
        } else if (name == "row-offset") {
            expectArgs(keyword, args, 2);
            const int slot = number(args[0]);
            // Refused here already, so rowOffsets holds no keys but 2, 3 and 4.
            if (slot < 2 || slot > 4) {
                throw LineFault{
                    "row offsets are given for slots 2, 3 and 4 (the formation's "
                    "set-up writes slot 1's)"};
            }
            if (set_.rowOffsets.contains(slot))
                throw LineFault{"the row offset of slot " + std::to_string(slot) +
                                " is given twice"};
            set_.rowOffsets[slot] = {number(args[1]), at};
        }
    }

    // Requires consecutive numbers, so a skipped, repeated or misplaced line is caught where it
    // stands: after tones 0 and 1, "tone 3" fails with "expected tone 2, got 3".
    static void expectNext(int given, int expected, const std::string& what, int first) {
        if (given != expected) {
            throw LineFault{what + "s are numbered in order from " + std::to_string(first) +
                            ": expected " + what + " " + std::to_string(expected) + ", got " +
                            std::to_string(given)};
        }
    }

    // Marks a section as opened and notes where. The flags live in set_, so a second opening is
    // refused across files too, and the message can point to the first.
    void openOnce(bool& opened, Location& where, const std::string& what, const Location& at) {
        if (opened) {
            throw LineFault{"the " + what + " section is given twice (first at " + where.file +
                            ":" + std::to_string(where.line) + ")"};
        }
        opened = true;
        where = at;
    }

    void openFormation(std::string_view name, const Location& at) {
        if (name.size() != 1 || name[0] < 'A' || name[0] > 'O')
            throw LineFault{"formations are named by one letter A to O, not \"" +
                            host::shownText(name) + "\""};
        const char letter = name[0];
        // The lookup must come before the operator[] below, which creates the entry and would hide
        // a second declaration.
        if (const auto found = set_.formations.find(letter); found != set_.formations.end()) {
            throw LineFault{std::string("formation ") + letter + " is declared twice (first at " +
                            found->second.at.file + ":" + std::to_string(found->second.at.line) +
                            ")"};
        }
        formation_ = &set_.formations[letter];
        formation_->letter = letter;
        formation_->at = at;
        section_ = Section::Formation;
    }

    DataSet set_;
    std::vector<Problem> problems_;
    Section section_ = Section::None;
    // The formation opened last in this file; it points into set_.formations and stays set when
    // another section opens.
    Formation* formation_ = nullptr;
    // The picture that takes the next rows, or null when none is open. Every keyword line clears
    // it before anything is added to set_, so it is not held while the containers grow.
    Grid* grid_ = nullptr;
};

}  // namespace

DataSet parseSources(const std::vector<SourceFile>& files) {
    Parser parser;
    for (const SourceFile& file : files) parser.readFile(file);
    return parser.finish();
}

// Uses the error_code form of the iterator: a directory that cannot be opened gives an empty loop
// and sets error, which is reported as a SourceError afterwards.
std::vector<SourceFile> readSourceDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            paths.push_back(entry.path());
    }
    if (error)
        throw SourceError(
            {{{directory.string(), 0}, "cannot read the directory: " + error.message()}});
    // Directories are listed in no fixed order. Sorting makes the result repeatable, which matters
    // where order counts: which declaration is the first, and the running numbers of status icons
    // if they are spread over files.
    std::sort(paths.begin(), paths.end());
    std::vector<SourceFile> files;
    for (const std::filesystem::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Tests in and not text: inserting an empty file's buffer sets the fail bit of text, yet
        // an empty source is acceptable and simply adds no statements.
        if (!in) throw SourceError({{{path.string(), 0}, "cannot read the file"}});
        files.push_back({path.string(), text.str()});
    }
    if (files.empty()) throw SourceError({{{directory.string(), 0}, "holds no .txt sources"}});
    return files;
}

}  // namespace vortane::data_tool
