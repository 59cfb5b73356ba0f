#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Emacs as a real client of penwick-spell's ispell pipe: flyspell-buffer,
# through the pipe word by word and through the list mode for a large
# region, marks exactly the words of penwick-spell check --prose (the
# marks as you type) on the same text, ispell-buffer (whole lines, words found by their offsets)
# stops at exactly those, and ispell-word offers the near suggestions.
# Usage: emacs_client.sh PENWICK_SPELL
set -euo pipefail
spell=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v emacs >/dev/null || fail "emacs is missing: run scripts/install-deps.sh"

printf '%s\n' the cat sat on mat and world walk hello help she said it is good day \
    café dog ran home end next "don't" word would bold > "$work/list.txt"
"$spell" dict build --lowercase "$work/list.txt" "$work/words.db"
printf '%s\n' "The cat sat on teh mat, and she said hello to the wrold at home." \
    "It is a good dya in the café; don't walkk the dog. end. next it rna home" > "$work/text.txt"

expected=$("$spell" check --prose --dictionary "$work/words.db" "$work/text.txt" 2>/dev/null || true)
[ -n "$expected" ] || fail "check found no wrong word"
near=$("$spell" suggest --near --dictionary "$work/words.db" wrold | sed 's/^wrold: //' || true)
[ -n "$near" ] || fail "no near suggestion for wrold"

cat > "$work/client.el" <<LISP
(require 'cl-lib)
(require 'flyspell)
(setq ispell-program-name "$spell")
(setq ispell-extra-args '("--dictionary" "$work/words.db"))
;; Words of any alphabet, in UTF-8, with the apostrophe inside them.
(setq ispell-local-dictionary-alist '((nil "[[:alpha:]]" "[^[:alpha:]]" "[']" nil nil nil utf-8)))
(find-file "$work/text.txt")
(setq flyspell-large-region (string-to-number (getenv "LARGE_REGION")))
(flyspell-buffer)
(let (words)
  (dolist (o (overlays-in (point-min) (point-max)))
    (when (flyspell-overlay-p o)
      (push (cons (overlay-start o) (buffer-substring-no-properties (overlay-start o) (overlay-end o)))
            words)))
  (dolist (w (sort words (lambda (a b) (< (car a) (car b)))))
    (princ (format "%s\n" (cdr w)))))
(goto-char (point-min))
(search-forward "wrold")
(backward-char 2)
(let (offered)
  (cl-letf (((symbol-function 'ispell-command-loop)
             (lambda (miss _guess _word _start _end) (setq offered miss) nil)))
    (ispell-word))
  (princ (format "offered: %s\n" (mapconcat #'identity offered ", "))))
;; ispell-buffer sends whole lines and finds each wrong word in the buffer
;; by the offset it is given; what stands there is what it offers to fix.
(let (found)
  (cl-letf (((symbol-function 'ispell-command-loop)
             (lambda (_miss _guess _word start end)
               (push (buffer-substring-no-properties start end) found)
               nil)))
    (ispell-buffer))
  (dolist (w (nreverse found))
    (princ (format "ispell: %s\n" w))))
LISP

# A large limit: each word through the pipe; 1: the region through -l.
for large in 1000000 1; do
    out=$(LARGE_REGION=$large timeout 60 emacs --batch -Q -l "$work/client.el" 2>"$work/emacs.err") \
        || { cat "$work/emacs.err" >&2; fail "emacs failed (flyspell-large-region $large)"; }
    marked=$(printf '%s\n' "$out" | grep -v '^offered: \|^ispell: ' || true)
    [ "$marked" = "$expected" ] || fail "flyspell-large-region $large marked
$marked
where check --prose lists
$expected"
    offered=$(printf '%s\n' "$out" | sed -n 's/^offered: //p')
    [ "$offered" = "$near" ] || fail "ispell-word offered '$offered', not '$near'"
    checked=$(printf '%s\n' "$out" | sed -n 's/^ispell: //p')
    [ "$checked" = "$expected" ] || fail "ispell-buffer stopped at
$checked
where check --prose lists
$expected"
done
echo "ok: $(printf '%s\n' "$expected" | wc -l) wrong words marked, ispell-word offered $near"
