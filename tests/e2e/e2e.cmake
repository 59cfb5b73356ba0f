# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end tests: the real program in a real X server, driven with xdotool.
# Each topic may list its scripts in a .cmake file of its own in this folder.
foreach(script open_file_sets_title type_save_and_close save_keeps_line_ends)
    penwick_add_e2e(${script})
endforeach()
