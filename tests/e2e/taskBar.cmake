# SPDX-License-Identifier: GPL-3.0-or-later
# The secondary windows out of the task bar, under a window manager.
penwick_add_e2e(secondary_windows_skip_task_bar)
