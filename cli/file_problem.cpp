/*
 * Turns a system error number and a path into a one-line sentence for the user: the reason, a
 * colon, then the path. Related error numbers share one reason, and any number not listed, zero
 * included, gets the general reason.
 */
#include "cli/file_problem.h"

#include <cerrno>

namespace quillet {

namespace {

const char* reasonOf(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return "No such file";
        case EACCES:
        case EPERM:
            return "Permission denied";
        case EISDIR:
            return "This is a folder, not a file";
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "No space left on the disk for";
        case EROFS:
            return "The disk is read-only for";
        case EFBIG:
            return "The file is too large";
        case ENAMETOOLONG:
            return "The name is too long";
        default:
            return "The file could not be used";
    }
}

}  // namespace

std::string fileProblem(int errorNumber, const std::string& path) {
    return std::string(reasonOf(errorNumber)) + ": " + path;
}

}  // namespace quillet
