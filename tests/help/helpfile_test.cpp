// The help file format, and the program's own help file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "help/helpfile.h"
#include "help/layout.h"

using help::HelpFile;

namespace {

// Binary mode keeps the line ends as stored, which the CR LF test relies on. If the file can't be
// opened the result is empty, and parsing then fails with "no topic".
std::string program_help() {
    std::ifstream in(std::string(ZANDORIX_SOURCE_DIR) + "/res/zandorix.hlp", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every topic, paragraph and span of a file, one to a line.
std::string outline(const HelpFile& file) {
    // The brackets and bars keep the borders between fields visible, so text divided differently
    // among spans gives a different outline even when its characters are the same.
    std::string out;
    for (const help::Topic& t : file.topics()) {
        out += "topic " + std::to_string(t.context) + " [" + t.name + "] [" + t.title + "]\n";
        for (const help::Paragraph& p : t.paragraphs) {
            out += p.item ? "  item" : "  paragraph";
            for (const help::Span& s : p.spans)
                out += " [" + s.text + "|" + s.target + "]";
            out += "\n";
        }
    }
    return out;
}

} // namespace

TEST(ProgramHelp, HasTheTopicsTheMenuAsksForAndEveryLinkLeadsSomewhere) {
    std::string error;
    auto file = HelpFile::parse(program_help(), &error);
    ASSERT_TRUE(file) << error;
    for (uint32_t context : {2u, 3u, 4u})
        EXPECT_NE(file->by_context(context), nullptr) << context;
    ASSERT_NE(file->by_name("index"), nullptr);
    ASSERT_NE(file->by_name("helponhelp"), nullptr);
    EXPECT_EQ(file->by_context(2)->title, "Playing Zandorix");
    for (const help::Topic& t : file->topics())
        for (const help::Paragraph& p : t.paragraphs)
            for (const help::Span& s : p.spans) {
                // A span with an empty target is plain text. Links name their topic, so they are
                // looked up by name and not by context number.
                if (!s.target.empty()) {
                    EXPECT_NE(file->by_name(s.target), nullptr) << t.name << " -> " << s.target;
                }
            }
}

TEST(HelpFormat, ParagraphsItemsAndLinks) {
    // The comment line disappears, a single line feed within a paragraph becomes a blank, and an
    // empty line ends the paragraph. A leading "- " starts an item, with no empty line needed
    // between two items.
    auto file = HelpFile::parse(".topic 7 first The First\n"
                                "# a comment\n"
                                "One line\nand the next.\n\n"
                                "- An item with a {link|second}.\n"
                                "- Another.\n"
                                ".topic 0 second Second\nText.\n");
    ASSERT_TRUE(file);
    const help::Topic& t = *file->by_context(7);
    EXPECT_EQ(t.title, "The First");
    ASSERT_EQ(t.paragraphs.size(), 3u);
    EXPECT_FALSE(t.paragraphs[0].item);
    EXPECT_EQ(t.paragraphs[0].spans[0].text, "One line and the next.");
    ASSERT_TRUE(t.paragraphs[1].item);
    // The link splits its item in three: the text before it, the link itself, and the full stop
    // after it.
    ASSERT_EQ(t.paragraphs[1].spans.size(), 3u);
    EXPECT_EQ(t.paragraphs[1].spans[1].text, "link");
    EXPECT_EQ(t.paragraphs[1].spans[1].target, "second");
    EXPECT_EQ(t.paragraphs[1].spans[2].text, ".");
    EXPECT_EQ(file->by_context(0), nullptr); // context 0 is never asked for
    EXPECT_EQ(file->by_name("second")->paragraphs.size(), 1u);
}

// A help file saved on a system that ends its lines with CR LF reads as
// the same file with LF alone.
TEST(HelpFormat, LinesEndedByCrLfReadAsLinesEndedByLf) {
    std::string lf = program_help(), crlf;
    // With a CR already in the file, the loop below would write CR CR LF and the comparison would
    // no longer be about line ends.
    ASSERT_EQ(lf.find('\r'), std::string::npos);
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto plain = HelpFile::parse(lf), saved = HelpFile::parse(crlf);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(saved);
    // Comparing outlines covers names, titles, items and links, so a CR left at the end of any of
    // them would show.
    EXPECT_EQ(outline(*saved), outline(*plain));
}

TEST(HelpFormat, MalformedFilesNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 0: no topic"},
        {"Text first\n.topic 1 a A\n", "line 1: text before the first topic"},
        {".topic x a A\n", "line 1: a topic needs a context number, a name and a title"},
        {".topic 1\n", "line 1: a topic needs a context number, a name and a title"},
        {".topic 1 a A\n.topic 2 a B\n", "line 2: two topics of the same name"},
        {".topic 1 a A\nA {broken link\n\n", "line 3: a link without its } or |"},
        {".topic 1 a A\nA {broken}\n", "line 2: a link without its } or |"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HelpFile::parse(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(HelpLayout, WrapsAtTheWidthAndKeepsLinksApart) {
    auto file = HelpFile::parse(".topic 1 a Title\naaa bbb ccc {ddd|a} eee\n");
    ASSERT_TRUE(file);
    // Every character 10 pixels wide; room for two words of four a line.
    auto measure = [](const std::string& s) { return int(s.size()) * 10; };
    // The margins leave 80 pixels. "aaa bbb " fills them exactly; "ccc " and "ddd" take 70 of the
    // next line, and a blank with "eee" would need 40 more, so "eee" wraps.
    help::Layout l = help::lay_out(file->topics()[0], 2 * help::margin + 80, measure);
    ASSERT_EQ(l.runs.size(), 5u);
    EXPECT_EQ(l.runs[0].text, "Title");
    EXPECT_EQ(l.runs[1].text, "aaa bbb ");
    EXPECT_EQ(l.runs[2].text, "ccc ");
    // The link gets a run of its own though it shares the line with "ccc ", because a run carries
    // a single target.
    EXPECT_EQ(l.runs[3].text, "ddd");
    EXPECT_EQ(l.runs[3].target, "a");
    EXPECT_EQ(l.runs[3].y, l.runs[2].y);
    EXPECT_EQ(l.runs[4].y, l.runs[2].y + help::line_height);
    // A wrapped run starts again at the left margin, not where the link before it ended.
    EXPECT_EQ(l.runs[4].x, help::margin);
}
