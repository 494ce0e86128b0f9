#!/usr/bin/env python3
"""The README's examples, run as a new user runs them, from a copy of the checkout.

What this takes from README.md (write new examples this way and they are held too):

1. Code blocks are fenced blocks (```) and blocks indented by four spaces.
2. In a code block, a line that starts with "$ " is an example: the command is the rest of
   the line, and the lines after it as long as a line ends in a backslash.
3. The lines after an example's command, up to the next "$ " line or the end of the block
   (blank lines at its end aside), are its output: the command's standard output must be those lines (blanks
   at the ends of lines aside); a line "..." stands for any number of lines, and an example
   with no lines after it must print nothing. Standard error must be empty (send it to
   standard output with 2>&1 to show it) and the exit code 0.
4. The examples run in the order they stand, in one bash session (an export or a cd holds
   for the examples after it), in a scratch copy of the checkout: README.md and docs/, with
   build/src/app/plot/quivale-plot and build/src/app/quivale-viewer being the programs under
   test, as ./test.sh leaves them. No display is set. They must leave README.md and every
   file of docs/ as it was, and make no file in docs/.
5. A file an example makes in scratch/ whose name is also in docs/ (a picture the README
   shows) must be that file: the same pixels for a PNG (ImageMagick's compare), else the same
   bytes. The picture is what its command makes.
6. Any other line of a code block that runs quivale-plot or quivale-viewer (its first word
   ends in one of those names) is a form, not a command, and must say so with a "[" or a
   "...", except in the sections of setting up, installing and benchmarks named in
   SETUP_SECTIONS.

Usage: readme_examples.py SOURCE_DIR QUIVALE_PLOT QUIVALE_VIEWER
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

SETUP_SECTIONS = {"The two commands", "Building by hand", "Another floor plan for the viewer",
                  "Installing and packaging", "Benchmarks"}
TOOL = re.compile(r"^(\S*/)?quivale-(plot|viewer)(\s|$)")


def code_blocks(lines):
    """Yields (heading, [(line number, text)]) for each code block."""
    heading, block, fenced = "", [], False
    for number, line in enumerate(lines, 1):
        if line.startswith("```"):
            if fenced:
                yield heading, block
                block = []
            fenced = not fenced
            continue
        if fenced:
            block.append((number, line))
            continue
        indented = line.startswith("    ") and (block or number == 1 or not lines[number - 2].strip())
        if indented:
            block.append((number, line[4:]))
        elif line.strip() or (block and not block[-1][1].strip()):
            if block:
                yield heading, block
            block = []
            if line.startswith("#"):
                heading = line.lstrip("#").strip()
        else:
            if block:
                block.append((number, ""))
    if block:
        yield heading, block


def examples_and_forms(lines):
    """The examples (line, command, shown output) and the other lines that run a tool."""
    examples, forms = [], []
    for heading, block in code_blocks(lines):
        i = 0
        while i < len(block):
            number, text = block[i]
            if text.startswith("$ "):
                command = [text[2:]]
                while command[-1].endswith("\\") and i + 1 < len(block):
                    i += 1
                    command.append(block[i][1])
                shown = []
                while i + 1 < len(block) and not block[i + 1][1].startswith("$ "):
                    i += 1
                    shown.append(block[i][1].rstrip())
                while shown and not shown[-1]:
                    shown.pop()
                examples.append((number, "\n".join(command), shown))
            elif TOOL.match(text.strip()) and heading not in SETUP_SECTIONS:
                forms.append((number, text.strip()))
            i += 1
    return examples, forms


def matches(shown, printed):
    """Whether the printed lines are the shown ones, each "..." standing for any lines."""
    if not shown:
        return not printed
    if shown[0] == "...":
        return any(matches(shown[1:], printed[k:]) for k in range(len(printed) + 1))
    return bool(printed) and printed[0] == shown[0] and matches(shown[1:], printed[1:])


def same_picture(committed, made):
    """The same pixels for PNG files (whatever their compression), else the same bytes."""
    with open(committed, "rb") as a, open(made, "rb") as b:
        first, second = a.read(), b.read()
    if first == second or not (first.startswith(b"\x89PNG") and second.startswith(b"\x89PNG")):
        return first == second
    differ = subprocess.run(["compare", "-metric", "AE", committed, made, "null:"], capture_output=True, text=True)
    return differ.stderr.strip() == "0"


def tree(folder):
    """Every file below the folder, by its path relative to it, with its bytes."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


def main():
    source, plot, viewer = (os.path.abspath(arg) for arg in sys.argv[1:4])
    with open(os.path.join(source, "README.md"), encoding="utf-8") as f:
        lines = f.read().split("\n")
    examples, forms = examples_and_forms(lines)
    problems = [f"README.md:{n}: '{t}' runs a tool but is no example ('$ ' first) and no form ('[' or '...')"
                for n, t in forms if "[" not in t and "..." not in t]
    if not examples:
        problems.append("README.md has no examples ('$ ' lines in code blocks)")

    with tempfile.TemporaryDirectory() as work:
        checkout, results = os.path.join(work, "checkout"), os.path.join(work, "results")
        os.makedirs(os.path.join(checkout, "build", "src", "app", "plot"))
        os.makedirs(results)
        shutil.copy(os.path.join(source, "README.md"), checkout)
        shutil.copytree(os.path.join(source, "docs"), os.path.join(checkout, "docs"))
        os.symlink(plot, os.path.join(checkout, "build", "src", "app", "plot", "quivale-plot"))
        os.symlink(viewer, os.path.join(checkout, "build", "src", "app", "quivale-viewer"))
        before = tree(os.path.join(checkout, "docs"))
        script = "".join(f'{{ {command}\n}} >"{results}/out{k}" 2>"{results}/err{k}"; echo $? >"{results}/rc{k}"\n'
                         for k, (_, command, _) in enumerate(examples))
        env = {"PATH": "/usr/bin:/bin", "HOME": work, "LC_ALL": "C.UTF-8", "TZ": "UTC"}
        # The sanitizer build's settings reach the programs, as they reach every test.
        env.update({k: v for k, v in os.environ.items() if k in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")})
        subprocess.run(["bash", "-c", script], cwd=checkout, env=env, stdin=subprocess.DEVNULL, timeout=600)
        for k, (number, command, shown) in enumerate(examples):
            read = lambda what: open(os.path.join(results, f"{what}{k}"), encoding="utf-8", errors="replace").read()
            head = f"README.md:{number}: $ {command.splitlines()[0]}"
            if not os.path.exists(os.path.join(results, f"rc{k}")):
                problems.append(f"{head}: did not run (an example before it ended the session)")
                continue
            if read("rc").strip() != "0":
                problems.append(f"{head}: exit {read('rc').strip()}: {read('err').strip()}")
            elif read("err"):
                problems.append(f"{head}: wrote to standard error: {read('err').strip()}")
            printed = [line.rstrip() for line in read("out").split("\n")]
            if printed and printed[-1] == "":
                printed.pop()
            if not matches(shown, printed):
                problems.append(f"{head}: printed\n" + "\n".join(printed) + "\n  where the README shows\n" +
                                "\n".join(shown))
        after = tree(os.path.join(checkout, "docs"))
        for name in sorted(set(before) | set(after)):
            if before.get(name) != after.get(name):
                problems.append(f"docs/{name}: {'made' if name not in before else 'changed'} by the examples")
        if os.path.exists(os.path.join(checkout, "README.md")):
            with open(os.path.join(checkout, "README.md"), encoding="utf-8") as f:
                if f.read().split("\n") != lines:
                    problems.append("README.md: changed by the examples")
        made = tree(os.path.join(checkout, "scratch")) if os.path.isdir(os.path.join(checkout, "scratch")) else {}
        for name, content in sorted(made.items()):
            if name in before and not same_picture(os.path.join(source, "docs", name),
                                                   os.path.join(checkout, "scratch", name)):
                problems.append(f"docs/{name} is not what the example that makes scratch/{name} makes")

    for problem in problems:
        print(problem)
    print(f"readme examples: {len(examples)} run, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
