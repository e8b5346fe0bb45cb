"""What the layering checks share: their command line, reading layers.txt and the printout."""

import os
import sys

from build_graph import GraphError
from layer_table import LayerTable, TableError


def read_layers(repository):
    return LayerTable.read(os.path.join(repository, "tools", "layering", "layers.txt"))


def run(usage, check, passed, failed):
    """Calls check(REPOSITORY, BUILD_DIR) from the command line for its list of problems and
    prints them. Returns the exit status: 1 when there is a problem, else 0; a layer table or
    build dir that cannot be read ends the program with its message."""
    if len(sys.argv) != 3:
        sys.exit(usage)
    try:
        problems = check(sys.argv[1], sys.argv[2])
    except (TableError, GraphError) as error:
        sys.exit(str(error))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} {failed}")
        return 1
    print(passed)
    return 0
