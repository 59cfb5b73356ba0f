# The Edit menu, the font dialog and the About box under a window manager.
penwick_add_e2e(edit_menus)
