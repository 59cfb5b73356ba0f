# SPDX-License-Identifier: GPL-3.0-or-later
penwick_add_e2e(marks_as_you_type)
penwick_add_e2e(marks_across_line_breaks)
