# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a German locale.
penwick_add_e2e(german_menus_and_boxes)
