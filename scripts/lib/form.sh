# SPDX-FileCopyrightText: 2026 Dividra
# SPDX-License-Identifier: GPL-3.0-or-later
# The form as a build read it from the form file: form.json, which every
# build folder holds (the form_json target), is the scripts' one source of
# the window's title, size and controls' places. use_form names the build
# and sets $form_json and $form_title; the functions below read that form.
#   use_form FOLDER   (under build/: app, release, web, bench, windows-tools)
use_form() {
    form_json="$root/build/$1/form.json"
    [ -f "$form_json" ] || { echo "no $form_json: the $1 build writes it" >&2; return 1; }
    form_title=$(jq -r .title "$form_json")
}

# A control's rectangle in the form, as "X Y WIDTH HEIGHT" (Form1: the
# form's own, at 0 0).
#   form_rect NAME
form_rect() {
    jq -er --arg name "$1" 'if $name == "Form1" then "0 0 \(.width) \(.height)"
        else .controls[] | select(.name == $name) | .rect | "\(.x) \(.y) \(.width) \(.height)" end' "$form_json" \
        || { echo "the form has no control $1" >&2; return 1; }
}

# What a user reads on the form's fields (their captions) or on its
# buttons (without the access key's "&"), in the form's order, joined by "|".
#   form_captions QLineEdit|QPushButton
form_captions() {
    jq -r --arg class "$1" '.controls as $all | [$all[] | select(.className == $class) | .name as $name
        | if $class == "QLineEdit" then ($all[] | select(.buddy == $name) | .text) else .text | sub("&"; "") end]
        | join("|")' "$form_json"
}

# Where a click on a control lands: its centre, in the form's pixels.
#   form_centre NAME   (prints "X Y")
form_centre() {
    local x y width height
    read -r x y width height < <(form_rect "$1")
    echo "$((x + width / 2)) $((y + height / 2))"
}
