# SPDX-License-Identifier: GPL-3.0-or-later
# Window geometry under a real window manager.
penwick_add_e2e(geometry_under_window_manager)
