/*
 * Makes one signed copy per answer row, in parallel. runBatchSign reads the rows and opens the
 * document once, gathering what every copy shares into BatchShared. plannedRows names each row's
 * copy and refuses clashes. runRows hands the remaining rows to a thread pool, where makeCopy
 * builds, checks and commits each one. summarize then reports. Each RowJob's refusal is written
 * only by its own task and read after waitForDone, so rows fail independently.
 */
#include "cli/batch_sign.h"

#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <set>

#include "cli/answers_import.h"
#include "cli/asset_paths.h"
#include "cli/copy_steps.h"
#include "cli/terminal_output.h"
#include "cli/usage.h"
#include "errors/user_message_error.h"
#include "formdata/answer_file.h"
#include "formdata/answer_matching.h"
#include "formdata/output_pattern.h"
#include "pdf/write/save_pipeline.h"
#include "session/document_protection.h"
#include "session/pdfium_engine.h"

namespace quillet {

namespace {

namespace fs = std::filesystem;

// One row to make, with the copy's name, or the sentence refusing it.
struct RowJob {
    // Points into the rows vector that runBatchSign holds for the whole batch.
    const AnswerRow* row = nullptr;
    std::string target;
    // Starts as the row's own problem; may later be set by a naming failure, a clash, or a failure
    // inside makeCopy. A job with a refusal counts as not written.
    std::optional<std::string> refusal;
};

// What every row's copy shares: read once, never changed while the rows run.
struct BatchShared {
    // Both references point to objects in runBatchSign that outlive runRows.
    const SignArguments& arguments;
    const SigningDocument& document;
    std::vector<FormField> fields;
    std::vector<std::string> patternColumns;
    std::vector<std::uint8_t> fontBytes;
    std::shared_ptr<PdfEngine> engine;
    std::vector<fs::path> fontFolders;
};

// Placeholder names in order: "out/{last}-{first}.pdf" gives last, then first. An unclosed brace
// ends the scan, so "a{b}{c" gives only b.
std::vector<std::string> patternColumns(const std::string& pattern) {
    std::vector<std::string> columns;
    for (size_t open = pattern.find('{'); open != std::string::npos; open = pattern.find('{', open + 1)) {
        const size_t close = pattern.find('}', open);
        if (close == std::string::npos) break;
        columns.push_back(pattern.substr(open + 1, close - open - 1));
    }
    return columns;
}

// Resolves symlinks and ".." where it can, so two spellings of one path compare equal; if that
// fails, only lexical normalization is applied.
fs::path normalPath(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::weakly_canonical(fs::absolute(path), error);
    return error ? fs::absolute(path).lexically_normal() : absolute;
}

// The copy's name for each row; a name that is the input's or an earlier row's is refused.
std::vector<RowJob> plannedRows(const std::vector<AnswerRow>& rows, const std::string& pattern,
                                const std::string& input) {
    std::vector<RowJob> jobs;
    // The input is entered under 0, so a later clash with entry 0 is reported as overwriting the
    // input.
    std::map<fs::path, size_t> taken{{normalPath(input), 0}};
    for (const AnswerRow& row : rows) {
        RowJob job{&row, {}, row.problem};
        try {
            if (!job.refusal) job.target = outputNameFor(pattern, row.cells);
        } catch (const UserMessageError& error) {
            job.refusal = error.message();
        }
        if (!job.refusal) {
            // emplace keeps the first claimant: if rows 2 and 5 both name out/a.pdf, row 2 writes
            // and row 5 is refused, naming row 2.
            auto [place, fresh] = taken.emplace(normalPath(job.target), row.number);
            if (!fresh && place->second == 0)
                job.refusal = "Its copy would be written over the input file, which is never changed.";
            else if (!fresh)
                job.refusal = "Its copy would have the same name as the copy of row " +
                              std::to_string(place->second) + ".";
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}

void makeCopy(const BatchShared& shared, const RowJob& job) {
    // Each task takes its own copy of the arguments, so setting its answers touches no other
    // thread.
    SignArguments arguments = shared.arguments;
    // The pattern's columns are passed so that cells used only to name the copy are not reported
    // as unknown fields.
    MatchedAnswers matched = matchAnswers(shared.fields, job.row->cells, shared.patternColumns);
    arguments.answers = answersOverFile(std::move(matched.answers), shared.arguments.answers);
    const SignedCopy copy =
        runSaveToCopy(saveRequestFor(arguments, shared.document, shared.fontBytes, shared.fontFolders));
    // Batches copy nothing ahead, so writeCopy copies the kept bytes itself.
    std::unique_ptr<OutputFile> output = writeCopy(nullptr, copy, shared.document, job.target);
    // The check reads the temporary file before commit; a failed check throws, and commit is not
    // reached.
    if (arguments.check) checkWrittenCopy(shared.engine, *output, shared.document, arguments);
    output->commit();
}

// The names across all rows that no field bears and no placeholder uses.
std::vector<std::string> unknownNames(const BatchShared& shared, const std::vector<AnswerRow>& rows) {
    // Each column name is matched once, with an empty answer, since only the name decides whether
    // a field bears it.
    std::set<std::string> seen;
    GivenAnswers names;
    for (const AnswerRow& row : rows)
        for (const GivenAnswer& cell : row.cells)
            if (seen.insert(cell.name).second) names.push_back({cell.name, std::string()});
    return matchAnswers(shared.fields, names, shared.patternColumns).unknownNames;
}

class Progress {
public:
    // Shown only when standard error is a terminal, starting at "0 of N" at once.
    explicit Progress(size_t total) : total_(total), shown_(standardErrorIsTerminal()) { show(); }
    // Ends the \r-rewritten line so that the summary does not run on after it.
    ~Progress() {
        if (shown_) std::cerr << '\n';
    }
    void advance() {
        // Tasks advance concurrently; the lock keeps done_ and the printed count in step.
        std::lock_guard lock(mutex_);
        ++done_;
        show();
    }

private:
    void show() {
        if (shown_) std::cerr << "\r" << done_ << " of " << total_ << " rows done" << std::flush;
    }

    std::mutex mutex_;
    size_t total_, done_ = 0;
    bool shown_;
};

void runRows(const BatchShared& shared, std::vector<RowJob>& jobs) {
    Progress progress(jobs.size());
    QThreadPool pool;
    // At least one thread, even when idealThreadCount reports none.
    pool.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    for (RowJob& job : jobs) {
        // Refused rows count as done, so the progress still reaches the total.
        if (job.refusal) {
            progress.advance();
            continue;
        }
        // The captured references stay valid because the jobs vector is not resized again and
        // waitForDone runs before any of them go out of scope.
        pool.start([&shared, &job, &progress] {
            try {
                makeCopy(shared, job);
            } catch (const UserMessageError& error) {
                // Each failure is caught inside the task, so it stops only this row and never
                // escapes the pool.
                job.refusal = error.message();
            } catch (const std::exception& error) {
                job.refusal = std::string("Internal error: ") + error.what();
            }
            progress.advance();
        });
    }
    pool.waitForDone();
}

int summarize(const std::vector<RowJob>& jobs) {
    size_t written = 0;
    // With 5 jobs and 2 refusals this prints "3 copies written; 2 rows refused:", then one line
    // per refused row.
    for (const RowJob& job : jobs) written += job.refusal ? 0 : 1;
    std::cout << written << (written == 1 ? " copy" : " copies") << " written";
    const size_t refused = jobs.size() - written;
    if (refused == 0) {
        std::cout << ".\n";
        return kExitSuccess;
    }
    std::cout << "; " << refused << (refused == 1 ? " row" : " rows") << " refused:\n";
    for (const RowJob& job : jobs)
        if (job.refusal) std::cout << "  row " << job.row->number << ": " << *job.refusal << '\n';
    return kExitUserError;
}

}  // namespace

int runBatchSign(SignArguments& arguments, const char* argv0, PictureReader readPicture) {
    const AnswerFileFormat format = answersFileFormat(*arguments.answersFile);
    const std::vector<AnswerRow> rows = readAnswerRows(format, readAnswerFileBytes(*arguments.answersFile));
    // A single row may use a plain output name; several rows need placeholders, or every copy
    // would get the same name.
    if (rows.size() > 1 && !isOutputPattern(arguments.output))
        throw UserMessageError(ErrorKind::unsupported,
                               "The answers file holds many rows; give the copies a name pattern such as -o "
                               "\"out/{name}.pdf\", its placeholders naming columns.");
    auto engine = pdfiumEngine();
    // Drawings are read once; every row's copy of the arguments shares them.
    attachDrawings(arguments, readPicture, argv0);
    SigningDocument document = openForSigning(engine, arguments.input, arguments.password);
    if (document.wasProtected) std::cerr << kProtectedNotice << '\n';
    BatchShared shared{arguments,
                       document,
                       document.parsed->fields,
                       patternColumns(arguments.output),
                       readPublicSans(argv0),
                       engine,
                       assetFolders(argv0)};
    // Each copy reads the document afresh: the parsed one serves one user at a time.
    document.parsed.reset();
    // Unknown names are warned of once, before any copy is made, rather than once per row.
    warnOfUnknownNames(unknownNames(shared, rows), std::cerr);
    std::vector<RowJob> jobs = plannedRows(rows, arguments.output, arguments.input);
    runRows(shared, jobs);
    return summarize(jobs);
}

}  // namespace quillet
