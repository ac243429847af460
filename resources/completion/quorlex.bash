# Bash completion for quorlex: its options, the values some of them take, and
# folders. It needs nothing beyond bash itself (compgen and complete), so it
# works with or without the bash-completion package.

_quorlex_values()
{
    # The values of the option $1 that begin with $2, one per line.
    local option=$1 cur=$2 value
    local IFS=$' \t\n'
    case $option in
        --paper)
            # Paper names are taken in any letter case.
            for value in A4 Letter Legal A3; do
                [[ ${value,,} == "${cur,,}"* ]] && printf '%s\n' "$value"
            done
            ;;
        --format)
            compgen -W 'tsv csv json' -- "$cur"
            ;;
        --pdf | --sheet)
            compopt -o filenames 2>/dev/null
            compgen -f -- "$cur"
            ;;
        --printer)
            if command -v lpstat >/dev/null 2>&1; then
                compgen -W "$(lpstat -e 2>/dev/null)" -- "$cur"
            fi
            ;;
        --copies | --depth | --time-limit)
            # A number: nothing to offer.
            ;;
    esac
}

_quorlex()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=""
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    local options='--list --summary --pdf --paper --landscape --expand-all --depth --all --hidden
        --format --no-versions --time-limit --print --printer --copies --sheet --help --version'
    local valued=' --pdf --paper --format --depth --time-limit --printer --copies --sheet '
    local IFS=$'\n'
    COMPREPLY=()

    # Readline splits "--paper=a" at the "=" into "--paper", "=" and "a".
    if [[ $prev == "=" ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
        [[ $valued == *" $prev "* ]] && COMPREPLY=($(_quorlex_values "$prev" "$cur"))
        return 0
    fi
    if [[ $cur == "=" && $valued == *" $prev "* ]]; then
        COMPREPLY=($(_quorlex_values "$prev" ""))
        return 0
    fi
    # "--paper=a" as one word, where "=" does not break words.
    if [[ $cur == --*=* ]]; then
        local option=${cur%%=*}
        if [[ $valued == *" $option "* ]]; then
            local value
            for value in $(_quorlex_values "$option" "${cur#*=}"); do
                COMPREPLY+=("$option=$value")
            done
        fi
        return 0
    fi
    if [[ $valued == *" $prev "* ]]; then
        COMPREPLY=($(_quorlex_values "$prev" "$cur"))
        return 0
    fi
    if [[ $cur == -* ]]; then
        IFS=$' \t\n'
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return 0
    fi
    # Shown and quoted as file names are, with a slash after each folder.
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$cur"))
    return 0
}

complete -F _quorlex quorlex
