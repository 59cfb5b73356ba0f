# SPDX-License-Identifier: GPL-3.0-or-later
# Find, Find Next and Replace All in the real program.
penwick_add_e2e(find_and_replace)
