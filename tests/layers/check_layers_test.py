#!/usr/bin/env python3
"""The layer check on small trees: a clean one, one that includes upward, one with a cycle."""
import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "scripts", "check-layers")


def run(tree):
    result = subprocess.run([sys.executable, CHECK, os.path.join(HERE, "fixtures", tree)],
                            capture_output=True, text=True, timeout=60)
    return result.returncode, result.stdout.splitlines()


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_includes_downward_passes(self):
        self.assertEqual(run("clean"), (0, []))

    def test_each_upward_include_is_one_line_naming_file_line_and_layers(self):
        code, lines = run("upward")
        self.assertEqual(code, 1)
        self.assertEqual(lines[:2], [
            "ads/contract/IAds.h:2: includes core/ui/Panel.h: contracts may not include core",
            "engine/scene/Object.h:3: includes game/track/Track.h: engine may not include game",
        ])
        # Including upward closes a loop with the includes that point down.
        self.assertEqual(len(lines), 3)
        self.assertTrue(lines[2].startswith("include cycle between modules: "))

    def test_modules_that_include_each_other_are_a_cycle_even_within_a_layer(self):
        code, lines = run("cycle")
        self.assertEqual(code, 1)
        self.assertEqual(len(lines), 1)
        self.assertIn("include cycle between modules: core/loading -> core/ui (core/loading/Loader.h:2)", lines[0])
        self.assertIn("core/ui -> core/loading (core/ui/Panel.h:3)", lines[0])


if __name__ == "__main__":
    unittest.main()
