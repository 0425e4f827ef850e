"""The C++ files a tree check reads."""

import subprocess

SUFFIXES = (".cpp", ".h")


def cpp_files(root):
    """The .cpp and .h files git tracks below root, or every such file when
    root is not a git checkout (a fixture tree); build folders are skipped.
    Paths are relative to root, sorted."""
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--", "*.cpp", "*.h"],
                            capture_output=True, check=False)
    if listed.returncode == 0 and (root / ".git").exists():
        names = [name for name in listed.stdout.decode().split("\0") if name]
    else:
        names = [str(path.relative_to(root)) for path in root.rglob("*")
                 if path.suffix in SUFFIXES and path.is_file()]
    return sorted(name for name in names if not name.startswith("build"))
