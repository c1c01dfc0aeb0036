# The library's version, written here once. The build makes the version
# resource's numbers and dozova_version's text from it, scripts/package the
# archives' names, and the suite holds every mention in the docs to it.
set(dozova_version_major 1)
set(dozova_version_minor 0)
set(dozova_version_patch 5)
# The text is major, a full stop, then minor and patch as two digits: "1.05".
set(dozova_version_text "${dozova_version_major}.${dozova_version_minor}${dozova_version_patch}")
set(dozova_version_numbers "${dozova_version_major}, ${dozova_version_minor}, ${dozova_version_patch}, 0")
