"""The frame of a generated C++ source: its notice, includes and namespace, written
so that a build that stops half-way leaves no half file behind."""
import os


def write(out, notice, includes, namespace, body):
    """Writes OUT: NOTICE as a comment, each include, then BODY (lines) inside NAMESPACE."""
    lines = [f"// {notice}: do not edit."]
    lines += [f"#include {include}" for include in includes]
    lines += ["", f"namespace {namespace} {{", *body, "", f"}}  // namespace {namespace}", ""]
    with open(out + ".new", "w", encoding="ascii") as f:
        f.write("\n".join(lines))
    os.replace(out + ".new", out)
