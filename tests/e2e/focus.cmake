# SPDX-License-Identifier: GPL-3.0-or-later
# Where the keys go after message boxes, and the Spelling dialog by keyboard.
penwick_add_e2e(focus_after_boxes)
