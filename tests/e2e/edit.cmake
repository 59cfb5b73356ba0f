# SPDX-License-Identifier: GPL-3.0-or-later
# The Edit menu, the font dialog and the About box under a window manager.
penwick_add_e2e(edit_menus)
# Pasting from a clipboard and a selection that nobody owns.
penwick_add_e2e(paste_with_nothing_to_paste)
