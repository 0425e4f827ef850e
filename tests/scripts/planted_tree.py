"""Runs one of the tree checks of scripts/ on a small tree made for a test."""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parents[2] / "scripts"


def run_check(script, files, copied=()):
    """The check's exit code and output lines on a tree of `files` (path to
    text), with the named files of the project copied in beside them."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name in copied:
            shutil.copy(SCRIPTS.parent / name, root / name)
        for path, text in files.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        result = subprocess.run([sys.executable, str(SCRIPTS / script), "--root", str(root)],
                                capture_output=True, text=True, check=False)
    return result.returncode, result.stdout.splitlines()
