// Every relative link of the README and the pages in docs/ names a file of
// the repository: a page moved or renamed must take its links along.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path source_dir = ZANDORIX_SOURCE_DIR;

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The targets of the Markdown links and images of `text`, `[...](target)`,
// that point into the repository (not to a web address or a place on the
// same page), without any `#fragment`.
std::vector<std::string> local_targets(const std::string& text) {
    static const std::regex link(R"(\]\(([^)\s]+)\))");
    std::vector<std::string> targets;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), link);
         it != std::sregex_iterator(); ++it) {
        std::string target = (*it)[1];
        if (target.starts_with("#") || target.find("://") != std::string::npos ||
            target.starts_with("mailto:"))
            continue;
        targets.push_back(target.substr(0, target.find('#')));
    }
    return targets;
}

std::vector<fs::path> pages() {
    std::vector<fs::path> pages{source_dir / "README.md"};
    for (const auto& entry : fs::directory_iterator(source_dir / "docs")) {
        if (entry.path().extension() == ".md") pages.push_back(entry.path());
    }
    return pages;
}

} // namespace

TEST(Links, FindsOnlyTheRepositorysOwnTargets) {
    EXPECT_EQ(local_targets("[a](docs/a.md) [b](https://x.org/b.md) ![c](c.png) [d](#top) "
                            "[e](e.md#part) [f](mailto:f@x.org)"),
              (std::vector<std::string>{"docs/a.md", "c.png", "e.md"}));
}

TEST(Links, OfTheReadmeAndTheDocsResolve) {
    for (const fs::path& page : pages()) {
        std::vector<std::string> targets = local_targets(read_text(page));
        if (page.filename() == "README.md") {
            EXPECT_FALSE(targets.empty()) << "the README links its pages";
        }
        for (const std::string& target : targets)
            EXPECT_TRUE(fs::exists(page.parent_path() / target))
                << page.lexically_relative(source_dir).string() << " links to " << target
                << ", which is not there";
    }
}
