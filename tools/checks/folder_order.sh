#!/bin/sh
# Checks that the named src folders include no folder that stands after them in the game's folder
# order (platform, core, presentation, online, gameplay, hill_objects, run_ui, store, meta).
# Usage: folder_order.sh SOURCE_DIR FOLDER...   Prints every offending include; exits 1 on any.
order="platform core presentation online gameplay hill_objects run_ui store meta"
src="$1/src"
shift
status=0
for folder in "$@"; do
    case " $order " in
    *" $folder "*) ;;
    *) echo "unknown folder: $folder"; exit 2 ;;
    esac
    above=0
    for other in $order; do
        if [ "$above" = 1 ]; then
            if grep -rn "#include \"$other/" "$src/$folder"; then
                status=1
            fi
        fi
        [ "$other" = "$folder" ] && above=1
    done
done
[ "$status" = 0 ] && echo "folder order kept by: $*"
exit $status
