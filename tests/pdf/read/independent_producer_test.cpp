// Files written or rewritten by qpdf, read by us and compared with what qpdf
// and poppler's pdfinfo report about them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "pdf/read/document_analysis.h"
#include "pdf/read/pdf_errors.h"
#include "pdf_builder.h"
#include "support/test_files.h"

using namespace quillet;
namespace fs = std::filesystem;

namespace {

using testing_support::quoted;
using testing_support::readFile;
using testing_support::runCommand;
using testing_support::writeFile;

// Page sizes as displayed (rotation applied) according to poppler.
std::vector<PageSize> pdfinfoSizes(const fs::path& file, int pageCount) {
    auto result = runCommand("pdfinfo -f 1 -l " + std::to_string(pageCount) + " " + quoted(file));
    std::vector<PageSize> sizes(static_cast<size_t>(pageCount));
    std::regex sizeLine(R"(Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts)");
    std::regex rotLine(R"(Page\s+(\d+) rot:\s+(\d+))");
    std::istringstream lines(result.output);
    std::string line;
    std::smatch match;
    while (std::getline(lines, line)) {
        if (std::regex_search(line, match, sizeLine)) {
            auto& size = sizes.at(std::stoul(match[1]) - 1);
            size = {std::stod(match[2]), std::stod(match[3])};
        } else if (std::regex_search(line, match, rotLine) && (std::stoi(match[2]) % 180) == 90) {
            auto& size = sizes.at(std::stoul(match[1]) - 1);
            std::swap(size.width, size.height);
        }
    }
    return sizes;
}

void expectSameAsIndependentTools(const fs::path& file) {
    SCOPED_TRACE(file.string());
    auto npages = runCommand("qpdf --show-npages " + quoted(file), false);
    ASSERT_NE(npages.output, "") << "qpdf could not read the file";
    const int count = std::stoi(npages.output);
    DocumentAnalysis analysis = analyseDocument(readFile(file));
    ASSERT_EQ(static_cast<int>(analysis.pageSizes.size()), count);
    auto expected = pdfinfoSizes(file, count);
    for (size_t i = 0; i < expected.size(); ++i) {
        // pdfinfo rounds to two decimals.
        EXPECT_NEAR(analysis.pageSizes[i].width, expected[i].width, 0.01) << "page " << i + 1;
        EXPECT_NEAR(analysis.pageSizes[i].height, expected[i].height, 0.01) << "page " << i + 1;
    }
}

std::string fixtureDocument() {
    PdfBuilder b;
    b.object(1, "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [8 0 R] >> >>")
        .object(2, "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 612 792] >>")
        .object(3, "<< /Type /Page /Parent 2 0 R /Contents 6 0 R /Annots [8 0 R] >>")
        .object(4, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Rotate 90 /Contents 6 0 R >>")
        .object(5, "<< /Type /Page /Parent 2 0 R /CropBox [10 10 300.5 400] /Rotate 180 /Contents 6 0 R >>")
        .stream(6, "", "0 0 1 rg 10 10 50 50 re f")
        .object(8, "<< /T (name) /FT /Tx /V (Jane) /Rect [100 700 300 720] /Subtype /Widget /P 3 0 R >>");
    return b.withXrefTable();
}

class IndependentProducer : public ::testing::Test {
protected:
    void SetUp() override {
        if (runCommand("qpdf --version").exitCode != 0 || runCommand("pdfinfo -v").exitCode != 0)
            GTEST_SKIP() << "qpdf and pdfinfo are installed by scripts/setup.sh";
        dir_ = fs::temp_directory_path() / ("quillet-producer-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        source_ = dir_ / "fixture.pdf";
        writeFile(source_, fixtureDocument());
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path variant(const std::string& name, const std::string& options) {
        fs::path out = dir_ / (name + ".pdf");
        auto result = runCommand("qpdf " + quoted(source_) + " " + options + " " + quoted(out));
        EXPECT_TRUE(fs::exists(out)) << options << ": " << result.output;
        return out;
    }

    fs::path dir_, source_;
};

}  // namespace

TEST_F(IndependentProducer, QpdfVariantsReadAlike) {
    expectSameAsIndependentTools(source_);
    const std::pair<const char*, const char*> variants[] = {
        {"objstm", "--object-streams=generate"},
        {"qdf", "--qdf --object-streams=disable"},
        {"linear", "--linearize"},
        {"rotated", "--rotate=+90:1,3"},
        {"objstm-rotated", "--object-streams=generate --rotate=-90:2"},
    };
    for (const auto& [name, options] : variants) {
        fs::path file = variant(name, options);
        expectSameAsIndependentTools(file);
        DocumentAnalysis analysis = analyseDocument(readFile(file));
        ASSERT_EQ(analysis.fields.size(), 1u) << name;
        EXPECT_EQ(analysis.fields[0].fullName, "name");
        EXPECT_EQ(analysis.fields[0].value, "Jane");
        EXPECT_FALSE(analysis.repaired) << name;
    }
    EXPECT_TRUE(analyseDocument(readFile(variant("objstm2", "--object-streams=generate"))).usesXrefStream);
}

TEST_F(IndependentProducer, EncryptedVariantsAreRefused) {
    for (const char* options : {"--encrypt user owner 256 --", "--encrypt '' owner 128 --use-aes=y --",
                                "--allow-weak-crypto --encrypt '' '' 40 --"}) {
        fs::remove(dir_ / "encrypted.pdf");
        fs::path file = variant("encrypted", options);
        try {
            analyseDocument(readFile(file));
            ADD_FAILURE() << options;
        } catch (const PdfEncryptedError& error) {
            EXPECT_EQ(error.message(), "This PDF is protected with encryption.");
        }
    }
}

TEST_F(IndependentProducer, RealFilesFromOtherProgramsReadAlike) {
    const fs::path real = fs::path(QUILLET_SOURCE_DIR) / ".." / "shared" / "testdata" / "real";
    if (!fs::exists(real)) GTEST_SKIP() << "no shared test data";
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(real)) {
        auto npages = runCommand("qpdf --show-npages " + quoted(entry.path()), false);
        if (npages.output.empty() || std::stoi(npages.output) == 0) continue;  // qpdf cannot read it either
        if (entry.path().filename().string().rfind("encrypted", 0) == 0) continue;
        expectSameAsIndependentTools(entry.path());
        ++compared;
    }
    EXPECT_GE(compared, 10);
}
