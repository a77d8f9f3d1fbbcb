// dbimport as a user runs it: the built binary on a good project, malformed ones and bad command
// lines, with its exit code, standard error and output file checked.

#include <sys/resource.h>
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

// Gives an empty string for a file that is missing or cannot be opened, without an error of its
// own. A check that some text is absent would therefore also pass on a file never written, so such
// checks need the exit code tested first. Binary mode keeps the bytes as they are on disk.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process id in the folder's name keeps test processes that run side by side out of each
// other's files. Tests within one process share the name, which works because TearDown removes the
// folder before the next SetUp makes it again.
class Dbimport : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("dbimport_test_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    // remove_all deletes a symbolic link itself and does not follow it, so linked files are not
    // reached through the link.
    void TearDown() override { fs::remove_all(folder); }

    // The exit code; standard error is kept in `err`. Arguments are the test's own paths, quoted.
    int Run(const std::string& arguments) {
        // The shell's redirection truncates this file on each run, so err holds the messages of
        // the latest run alone. Check err before calling Run again.
        const fs::path errFile = folder / "stderr.txt";
        const std::string command = std::string("'") + DBIMPORT_PATH + "' " + arguments + " >/dev/null 2>'" +
                                    errFile.string() + "'";
        const int status = std::system(command.c_str());
        err = ReadText(errFile);
        // system returns a wait status, not an exit code, so it has to be unpacked. A binary
        // killed by a signal shows up as -1, or as 128 plus the signal number when the shell
        // reports it; no test expects either value.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Single quotes stop the shell from splitting or expanding the path, so spaces are fine. The
    // path itself must contain no single quote, which would end the quoting early.
    std::string Quoted(const fs::path& path) const { return "'" + path.string() + "'"; }

    fs::path folder;
    std::string err;
};

TEST_F(Dbimport, ConvertsAProjectIntoADatabaseFile) {
    const fs::path out = folder / "outpost.json";
    EXPECT_EQ(Run("chatmapper " + Quoted(fs::path(DBIMPORT_DATA_DIR) / "sample_project.xml") + " " + Quoted(out)), 0)
        << err;
    // The tool sends warnings to standard error as well, so an empty err means the sample converts
    // without a single one.
    EXPECT_EQ(err, "");
    const std::string json = ReadText(out);
    // The database takes its name from the stem of the output path: outpost.json gives outpost,
    // whatever title the project has.
    EXPECT_NE(json.find("\"name\": \"outpost\""), std::string::npos);
    EXPECT_NE(json.find("Audio(Sub/x); "), std::string::npos);
    // The output is put in place atomically, and no temporary neighbour may remain after a
    // success.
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
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool is started. A named stream would have to be closed by hand
        // first.
        std::ofstream(in, std::ios::binary) << c.xml;
        const fs::path out = folder / "out.json";
        EXPECT_EQ(Run("chatmapper " + Quoted(in) + " " + Quoted(out)), 1);
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        // Since no case may create out.json, one output path can serve the whole table: a file
        // left by one case would fail this check.
        EXPECT_FALSE(fs::exists(out));
    }
    // A file that cannot be opened ends with the same exit code as a malformed one; the message
    // alone tells them apart.
    EXPECT_EQ(Run("chatmapper " + Quoted(folder / "missing.xml") + " " + Quoted(folder / "out.json")), 1);
    EXPECT_NE(err.find("missing.xml: cannot be opened"), std::string::npos) << err;
}

TEST_F(Dbimport, AWrongCommandLineShowsTheUsage) {
    EXPECT_EQ(Run(""), 2);
    EXPECT_NE(err.find("usage: dbimport chatmapper IN.xml OUT.json"), std::string::npos);
    // Three arguments satisfy the count check, so this line reaches the test of the format name
    // and is turned away there.
    EXPECT_EQ(Run("articles a b"), 2);
}

TEST_F(Dbimport, ConvertsAnArticyExportWithOrWithoutSettings) {
    const fs::path sample = fs::path(DBIMPORT_DATA_DIR) / "articy_2_4_sample.xml";
    const fs::path out = folder / "frost.json";
    EXPECT_EQ(Run("articy " + Quoted(sample) + " " + Quoted(out)), 0) << err;
    const std::string json = ReadText(out);
    EXPECT_NE(json.find("\"name\": \"frost\""), std::string::npos);
    EXPECT_NE(json.find("Variable[\\\"Game.met\\\"] = true"), std::string::npos);
    EXPECT_NE(json.find("\"value\": \"Cabin\""), std::string::npos);  // a reference by display name

    // Settings that keep the hunter out.
    const fs::path settings = folder / "settings.xml";
    std::ofstream(settings, std::ios::binary)
        << "<ArticyObjectSettings><SettingsList><ArticyObjectSetting><Id>e-hunter</Id><Include>false</Include>"
           "<Category>0</Category></ArticyObjectSetting></SettingsList></ArticyObjectSettings>";
    const fs::path without = folder / "without.json";
    // The optional fourth argument is the settings table, whose one row excludes the object
    // e-hunter.
    EXPECT_EQ(Run("articy " + Quoted(sample) + " " + Quoted(without) + " " + Quoted(settings)), 0) << err;
    EXPECT_EQ(ReadText(without).find("\"value\": \"Hunter\""), std::string::npos);
    // The run without settings must contain the hunter. Otherwise his absence above would prove
    // nothing about the settings.
    EXPECT_NE(json.find("\"value\": \"Hunter\""), std::string::npos);

    const fs::path bad = folder / "bad.xml";
    std::ofstream(bad, std::ios::binary)
        << "<Export xmlns=\"http://x.example/schemas/articydraft/2.4/XmlContentExport_FullProject.xsd\">\n"
           "<Content><Hub Id=\"h\"/>\n<Hub Id=\"h\"/></Content></Export>";
    EXPECT_EQ(Run("articy " + Quoted(bad) + " " + Quoted(folder / "bad.json")), 1);
    EXPECT_NE(err.find("bad.xml: line 3: the id 'h' is used twice"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(folder / "bad.json"));
    // One argument too many for articy is a usage error, found before any of the paths is looked
    // at.
    EXPECT_EQ(Run("articy a b c d"), 2);
}

}  // namespace

namespace {

TEST_F(Dbimport, AnImportThatCannotBeWholeFailsAndWritesNothing) {
    // Nodes nested past the depth the conversion walks.
    std::string nodes;
    for (int i = 0; i < 1002; ++i) nodes += "<Node Id=\"n" + std::to_string(i) + "\" Type=\"Hub\">\n";
    for (int i = 0; i < 1002; ++i) nodes += "</Node>";
    const fs::path deep = folder / "deep.xml";
    std::ofstream(deep, std::ios::binary)
        << "<Export xmlns=\"http://x.example/schemas/articydraft/2.4/XmlContentExport_FullProject.xsd\">\n"
           "<Content><Dialogue Id=\"n0\"/></Content>\n<Hierarchy>\n"
        << nodes << "</Hierarchy></Export>";
    const fs::path out = folder / "deep.json";
    EXPECT_EQ(Run("articy " + Quoted(deep) + " " + Quoted(out)), 1);
    EXPECT_NE(err.find("deep.xml: line 1005: the node n1001 lies deeper than 1000 levels"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out));

    // Bytes that are no UTF-8 are the input's fault, named at their line.
    const fs::path latin = folder / "latin.xml";
    // The hex escape stops at the '<', which is no hex digit, so the file gets the single byte E9.
    // In UTF-8 that byte must be followed by continuation bytes, and '<' is not one.
    std::ofstream(latin, std::ios::binary) << "<ChatMapperProject Title=\"T\">\n<Description>caf\xE9</Description>"
                                              "<Assets/></ChatMapperProject>";
    EXPECT_EQ(Run("chatmapper " + Quoted(latin) + " " + Quoted(out)), 1);
    EXPECT_NE(err.find("latin.xml: line 2: the byte 0xE9 starts no UTF-8 character"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Dbimport, SettingsErrorsNameTheSettingsFileAndTheLine) {
    const fs::path sample = fs::path(DBIMPORT_DATA_DIR) / "articy_2_4_sample.xml";
    const fs::path settings = folder / "settings.xml";
    std::ofstream(settings, std::ios::binary)
        << "<ArticyObjectSettings><SettingsList>\n"
           "<ArticyObjectSetting><Id>e-hunter</Id><Include>false</Include></ArticyObjectSetting>\n"
           "<ArticyObjectSetting><Id>e-hunter</Id><Include>true</Include></ArticyObjectSetting>\n"
           "</SettingsList></ArticyObjectSettings>";
    const fs::path out = folder / "out.json";
    EXPECT_EQ(Run("articy " + Quoted(sample) + " " + Quoted(out) + " " + Quoted(settings)), 1);
    // The full path is expected because the message carries the settings path just as it was given
    // on the command line.
    EXPECT_NE(err.find(settings.string() + ": line 3: the object id 'e-hunter' is listed twice"), std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Dbimport, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
    const std::string project = ReadText(fs::path(DBIMPORT_DATA_DIR) / "sample_project.xml");
    const fs::path in = folder / "project.xml";
    std::ofstream(in, std::ios::binary) << project;
    const fs::path link = folder / "link.xml";
    fs::create_symlink(in, link);
    const fs::path settings = folder / "settings.xml";
    const std::string table = "<ArticyObjectSettings/>";
    std::ofstream(settings, std::ios::binary) << table;
    const fs::path sample = fs::path(DBIMPORT_DATA_DIR) / "articy_2_4_sample.xml";
    // The output is the input under the same path, through a symbolic link and through a path with
    // a dot in it, then the settings file. Comparing path strings would miss the second and third;
    // the tool asks the file system whether both paths lead to one file.
    const std::string cases[] = {
        "chatmapper " + Quoted(in) + " " + Quoted(in),
        "chatmapper " + Quoted(in) + " " + Quoted(link),
        "chatmapper " + Quoted(in) + " " + Quoted(folder / "." / "project.xml"),
        "articy " + Quoted(sample) + " " + Quoted(settings) + " " + Quoted(settings),
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(arguments), 2);
        EXPECT_NE(err.find("the output must be another file"), std::string::npos) << err;
    }
    EXPECT_EQ(ReadText(in), project);
    // A write that renames a finished file over the output would turn the link into an ordinary
    // file and leave project.xml intact, so the link is checked separately.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadText(settings), table);
}

}  // namespace

namespace {

// The peak resident memory of a finished child, in bytes.
long PeakOfChild(const std::string& command, int& exitCode) {
    const pid_t pid = fork();
    if (pid == 0) {
        // On success execl does not return. If it fails, _exit ends the child at once, without
        // running the exit handlers or flushing the stream buffers it copied from the test
        // process.
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so an earlier, larger run cannot hide in the
    // figure. A failed fork or wait gives -1 and leaves exitCode as it was.
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux counts ru_maxrss in units of 1024 bytes.
    return usage.ru_maxrss * 1024L;
}

TEST_F(Dbimport, AnImportPeaksAtASmallMultipleOfItsExport) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory aside; measured in the release build";
#endif
    // Many small fragments in dialogues of ten whose outputs nothing reaches.
    std::string xml =
        "<Export xmlns=\"http://x.example/schemas/articydraft/2.4/XmlContentExport_FullProject.xsd\"><Content>\n";
    // Content and Hierarchy are separate sections of the export, so the loop fills both strings
    // side by side and they are joined at the end.
    std::string nodes;
    for (int f = 0; f < 12000; ++f) {
        const std::string id = "f" + std::to_string(f), d = "d" + std::to_string(f / 10);
        if (f % 10 == 0) {
            xml += "<Dialogue Id=\"" + d + "\"><Pins><Pin Id=\"" + d + "-in\" Semantic=\"Input\"/><Pin Id=\"" + d +
                   "-out\" Semantic=\"Output\"/></Pins></Dialogue>\n";
            // A new dialogue first closes the one before it: f = 10 adds the end of d0 and then
            // opens d1. At f = 0 there is nothing to close, and the last dialogue is closed after
            // the loop together with the root.
            nodes += (f ? "</Node>" : "") + ("<Node Id=\"" + d + "\" Type=\"Dialogue\">");
        }
        // Every connection targets the object x, an id that no element here has, although the pin
        // it names is the next fragment's input.
        xml += "<DialogueFragment Id=\"" + id + "\"><Text><LocalizedString Language=\"\">Line " + id +
               " of the crossing</LocalizedString></Text><Pins><Pin Id=\"" + id + "-in\" Semantic=\"Input\"/><Pin Id=\"" +
               id + "-out\" Semantic=\"Output\"/></Pins></DialogueFragment>\n<Connection Id=\"c" + id +
               "\"><Source ObjectId=\"" + id + "\" PinId=\"" + id + "-out\"/><Target ObjectId=\"x\" PinId=\"f" +
               std::to_string(f + 1) + "-in\"/></Connection>\n";
        nodes += "<Node Id=\"" + id + "\" Type=\"DialogueFragment\"/>";
    }
    xml += "</Content><Hierarchy><Node Id=\"root\" Type=\"Project\">" + nodes + "</Node></Node></Hierarchy></Export>\n";
    const fs::path in = folder / "large.xml";
    std::ofstream(in, std::ios::binary) << xml;
    const fs::path small = fs::path(DBIMPORT_DATA_DIR) / "sample_project.xml";

    int exitCode = -1;
    // A run on the small sample measures what the program needs before the size of the export
    // matters. Subtracting it leaves the memory that grows with the input.
    const long idle = PeakOfChild("'" + std::string(DBIMPORT_PATH) + "' chatmapper " + Quoted(small) + " " +
                                      Quoted(folder / "small.json"), exitCode);
    ASSERT_EQ(exitCode, 0);
    const long peak = PeakOfChild("'" + std::string(DBIMPORT_PATH) + "' articy " + Quoted(in) + " " +
                                      Quoted(folder / "large.json"), exitCode);
    ASSERT_EQ(exitCode, 0);
    // For instance, an export of 5 million bytes that raises the peak by 60 million gives 12,
    // which passes; 100 million would give 20, which does not.
    const double times = static_cast<double>(peak - idle) / static_cast<double>(xml.size());
    EXPECT_LT(times, 20.0) << "peak " << peak << " bytes, idle " << idle << ", export " << xml.size();
}

}  // namespace
