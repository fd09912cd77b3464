#!/usr/bin/env bash
# The layers of src/, lowest first. A file includes only headers of its own
# layer and of the layers below it; a detail/ folder is private to the folder
# that holds it; Qt is included only by the Qt backend and the program's main.
# Usage: check_layers.sh <folder holding src/>. Prints every include that
# breaks a rule and exits 1 when there is one.
set -euo pipefail
root=${1:?usage: check_layers.sh <folder holding src/>}
cd "$root/src"

layers=(base files protocol store config device sim model input update ui/toolkit ui/qt ui/pages app)

# The index of the layer a path (relative to src/) belongs to; -1 for none.
layer_index() {
    local path=$1 i
    for i in "${!layers[@]}"; do
        case "$path" in "${layers[$i]}"/*) echo "$i"; return ;; esac
    done
    echo -1
}

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}

while IFS= read -r -d '' file; do
    file=${file#./}
    own=$(layer_index "$file")
    if [ "$own" -lt 0 ]; then
        fail "$file: outside every layer"
        continue
    fi
    while IFS= read -r line; do
        case "$line" in
            '#include "'*)
                target=${line#'#include "'}
                target=${target%%'"'*}
                theirs=$(layer_index "$target")
                [ "$theirs" -lt 0 ] && continue  # a header beside the file
                if [ "$theirs" -gt "$own" ]; then
                    fail "$file: includes $target, a layer above ${layers[$own]}"
                fi
                if [ "${layers[$own]}" = ui/pages ] && [ "${layers[$theirs]}" = ui/qt ]; then
                    fail "$file: page logic includes the Qt backend ($target)"
                fi
                if [[ "$target" == */detail/* ]]; then
                    owner=${target%%/detail/*}
                    case "$file" in "$owner"/*) ;; *) fail "$file: includes $target, private to $owner" ;; esac
                fi
                ;;
            '#include <Q'*)
                case "$file" in ui/qt/* | app/program/*) ;; *) fail "$file: includes Qt (${line#'#include '})" ;; esac
                ;;
        esac
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file" | sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*/#include /')
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
    echo "$failures include(s) break the layer order: ${layers[*]}"
    exit 1
fi
echo "layers hold: ${layers[*]}"
