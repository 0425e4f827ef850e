// The quillet tool as a user runs it: output, messages and exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "pdf_builder.h"

namespace fs = std::filesystem;

namespace {

// An exit code of -1 means the tool did not exit normally.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// Standard output is read through the pipe, while standard error goes to a file named with this
// process's id and is read back once the tool has exited. The arguments are pasted into the shell
// command as they are, so callers must quote any path themselves, as file() does.
Outcome runQuillet(const std::string& arguments) {
    const fs::path errFile = fs::temp_directory_path() / ("quillet-cli-err-" + std::to_string(::getpid()));
    std::string command = std::string("'") + QUILLET_CLI + "' " + arguments + " 2>'" + errFile.string() + "'";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, read);
    int status = pclose(pipe);
    // If the tool was ended by a signal, WIFEXITED is false and the code stays -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    outcome.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    fs::remove(errFile);
    return outcome;
}

// Each process gets its own folder under the system temporary directory, and TearDown removes it
// with everything in it.
class QuilletInfo : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("quillet-cli-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The returned path is wrapped in single quotes, ready to be pasted into a runQuillet command.
    std::string file(const std::string& name, const std::string& bytes) {
        fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return "'" + path.string() + "'";
    }
    fs::path dir_;
};

}  // namespace

TEST_F(QuilletInfo, PrintsPagesAndFieldsAsJson) {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R 6 0 R] >>")
        .object(3, "<< /Type /Page /MediaBox [0 0 612 792] /Annots [4 0 R 5 0 R] >>")
        .object(4, "<< /T (Name) /FT /Tx /V (Jane \"Q\") /MaxLen 20 /Rect [100 700 300 720] >>")
        .object(5,
                "<< /T (Agree) /FT /Btn /V /Yes /F 2 /Rect [10 10 20 20] /AP << /N << /Yes 7 0 R /Off 7 0 R "
                ">> >> >>")
        .object(6, "<< /Type /Page /MediaBox [0 0 595.5 842] /Rotate 270 >>")
        .object(7, "<< >>");
    Outcome outcome = runQuillet("info " + file("form.pdf", b.withXrefTable()));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.err, "");
    // Page 6's Rotate 270 swaps its box, giving [842,595.5]. A placement is [page, x, top, width,
    // height] with top = 792 minus the Rect's upper y: 792 - 720 = 72 for Name and 792 - 20 = 772
    // for Agree. The Agree widget's /F 2 sets the annotation Hidden flag, and its options list
    // only Yes, not Off.
    EXPECT_EQ(
        outcome.out,
        "{\"pages\":[[612,792],[842,595.5]],\"fields\":["
        "{\"name\":\"Name\",\"kind\":\"text\",\"value\":\"Jane \\\"Q\\\"\",\"options\":[],\"readOnly\":false,"
        "\"hidden\":false,\"multiline\":false,\"comb\":false,\"maxLen\":20,\"placements\":[[0,100,72,200,20]]"
        "},"
        "{\"name\":\"Agree\",\"kind\":\"checkbox\",\"value\":\"Yes\",\"options\":[\"Yes\"],\"readOnly\":"
        "false,"
        "\"hidden\":true,\"multiline\":false,\"comb\":false,\"maxLen\":null,\"placements\":[[0,10,772,10,10]]"
        "}],"
        "\"signatures\":[],\"repaired\":false,\"xrefStream\":false}\n");
}

TEST_F(QuilletInfo, MessagesAndExitCodes) {
    struct Case {
        std::string arguments;
        int exitCode;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"info " + file("notpdf.pdf", "hello"), 1, "This file is not a PDF.\n"},
        {"info " + file("broken.pdf", "%PDF-1.4\nnothing"), 1, "This PDF is damaged beyond repair.\n"},
        {"info '" + (dir_ / "missing.pdf").string() + "'", 1,
         "No such file: " + (dir_ / "missing.pdf").string() + "\n"},
    };
    for (const Case& c : cases) {
        Outcome outcome = runQuillet(c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments;
        EXPECT_EQ(outcome.err, c.err) << c.arguments;
        EXPECT_EQ(outcome.out, "") << c.arguments;
    }
    // A missing command, an unknown command or an extra argument is a usage error, with exit code
    // 2 and the usage text.
    for (const std::string usage : {"", "info", "frobnicate x", "info a b"}) {
        Outcome outcome = runQuillet(usage);
        EXPECT_EQ(outcome.exitCode, 2) << usage;
        EXPECT_NE(outcome.err.find("usage: quillet"), std::string::npos) << usage;
    }
}
