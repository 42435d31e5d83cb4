# bash completion for sooth                                    -*- shell-script -*-
# Installed as share/bash-completion/completions/sooth, loaded by bash-completion on first use.

_sooth()
{
    local cur prev words cword split
    _init_completion -s || return

    # The language codes of the screens' tables, as the app reads them (Java style: "in").
    local languages="ar be bn de en es fr hi in it ja ko pl pt ru th tr uk vi zh"
    local subcommands="today notify history"

    # A subcommand is only ever the first word.
    local subcommand=""
    ((cword > 1)) && [[ " $subcommands " == *" ${words[1]} "* ]] && subcommand=${words[1]}

    case $prev in
        --scene)
            # The installed screens: the scene files beside the program, bin/../share/sooth/scenes.
            local program scene screens=()
            if program=$(type -P "${words[0]}"); then
                for scene in "${program%/*}"/../share/sooth/scenes/*.json; do
                    [[ -f $scene ]] || continue
                    scene=${scene##*/}
                    screens+=("${scene%.json}")
                done
            fi
            COMPREPLY=($(compgen -W "${screens[*]}" -- "$cur"))
            return ;;
        --lang)
            COMPREPLY=($(compgen -W "$languages" -- "$cur"))
            return ;;
        --prefs | --config | --input | --card)
            _filedir
            return ;;
        --ad-ready-at)
            COMPREPLY=($(compgen -W "never" -- "$cur"))
            return ;;
        --via)
            COMPREPLY=($(compgen -W "timer autostart" -- "$cur"))
            return ;;
        --frames | --fps | --today | --seed | --size | --dump | --screenshot | --wait | --display-rate | --days)
            return ;;
        -h | --help)
            return ;;
    esac
    $split && return

    local flags
    case $subcommand in
        today)
            flags="--scene --lang --prefs --config --today --json --card --size --help" ;;
        notify)
            flags="--scene --lang --prefs --config --today --wait --enable --disable --via --status --help" ;;
        history)
            flags="--days --prefs --json --help" ;;
        *)
            # The user's flags, and --headless; the flags for tests and screenshots come after it.
            flags="--scene --lang --prefs --config --size --fullscreen --reduce-motion --display-rate --verbose --version
                   --help --headless"
            [[ " ${words[*]:1:cword-1} " == *" --headless "* ]] &&
                flags="--scene --lang --prefs --config --size --reduce-motion --version --help
                       --frames --fps --today --seed --input --dump --screenshot --ad-ready-at --editor" ;;
    esac
    if ((cword == 1)) && [[ $cur != -* ]]; then
        COMPREPLY=($(compgen -W "$subcommands" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -W "$flags" -- "$cur"))
} &&
    complete -F _sooth sooth

# ex: filetype=sh
