// dbimport as a user runs it: the built binary on a good project, malformed ones and bad command
// lines, with its exit code, standard error and output file checked.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Dbimport : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("dbimport_test_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The exit code; standard error is kept in `err`. Arguments are the test's own paths, quoted.
    int Run(const std::string& arguments) {
        const fs::path errFile = folder / "stderr.txt";
        const std::string command = std::string("'") + DBIMPORT_PATH + "' " + arguments + " >/dev/null 2>'" +
                                    errFile.string() + "'";
        const int status = std::system(command.c_str());
        err = ReadText(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Quoted(const fs::path& path) const { return "'" + path.string() + "'"; }

    fs::path folder;
    std::string err;
};

TEST_F(Dbimport, ConvertsAProjectIntoADatabaseFile) {
    const fs::path out = folder / "outpost.json";
    EXPECT_EQ(Run("chatmapper " + Quoted(fs::path(DBIMPORT_DATA_DIR) / "sample_project.xml") + " " + Quoted(out)), 0)
        << err;
    EXPECT_EQ(err, "");
    const std::string json = ReadText(out);
    EXPECT_NE(json.find("\"name\": \"outpost\""), std::string::npos);
    EXPECT_NE(json.find("Audio(Sub/x); "), std::string::npos);
    EXPECT_FALSE(fs::exists(out.string() + ".tmp"));
}

TEST_F(Dbimport, AFailedImportExitsOneWithTheErrorAndWritesNothing) {
    const struct {
        const char* xml;
        const char* error;
    } cases[] = {
        {"<ChatMapperProject>\n<Assets>", "bad.xml: line 2: "},
        {"<Other/>", "bad.xml: line 1: the root element is Other, not ChatMapperProject"},
        {"<ChatMapperProject>\n<Assets><Actors><Actor ID=\"x\"/></Actors></Assets></ChatMapperProject>",
         "bad.xml: line 2: attribute ID of Actor"},
        {"<ChatMapperProject Title=\"T\"/>", "'T' has no Assets element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        const fs::path in = folder / "bad.xml";
        std::ofstream(in, std::ios::binary) << c.xml;
        const fs::path out = folder / "out.json";
        EXPECT_EQ(Run("chatmapper " + Quoted(in) + " " + Quoted(out)), 1);
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_EQ(Run("chatmapper " + Quoted(folder / "missing.xml") + " " + Quoted(folder / "out.json")), 1);
    EXPECT_NE(err.find("missing.xml: cannot be opened"), std::string::npos) << err;
}

TEST_F(Dbimport, AWrongCommandLineShowsTheUsage) {
    EXPECT_EQ(Run(""), 2);
    EXPECT_NE(err.find("usage: dbimport chatmapper IN.xml OUT.json"), std::string::npos);
    EXPECT_EQ(Run("articles a b"), 2);
}

}  // namespace
