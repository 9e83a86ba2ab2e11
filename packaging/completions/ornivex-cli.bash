# Completion of ornivex-cli's commands, options and application names for bash.

_ornivex_cli_apps() {
    # One listed application name per line, as `apps` prints them.
    ornivex-cli apps 2>/dev/null | cut -f1
}

_ornivex_cli() {
    local current previous command word
    current=${COMP_WORDS[COMP_CWORD]}
    previous=${COMP_WORDS[COMP_CWORD-1]}
    command=
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
            apps|scan|locations|size|check|remove|admin-script|uninstall) command=$word; break ;;
        esac
    done

    case $previous in
        --root|--home) COMPREPLY=($(compgen -d -- "$current")); return ;;
        --select) COMPREPLY=($(compgen -W 'recommended all' -- "$current")); return ;;
        --stamp) return ;;
    esac

    local options='--root --home --json --help'
    case $command in
        '') options+=' apps scan locations size check remove admin-script uninstall' ;;
        scan) options+=' --no-sizes --exact' ;;
        remove) options+=' --permanent --no-admin --yes' ;;
        admin-script) options+=' --permanent --stamp --macos --applescript' ;;
        uninstall) options+=' --select --permanent --no-admin --dry-run --yes' ;;
    esac
    if [[ $current == -* || -z $command ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$current"))
        return
    fi
    case $command in
        scan|uninstall)
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(_ornivex_cli_apps)" -- "$current"))
            ;;
        size|check|remove|admin-script) COMPREPLY=($(compgen -f -- "$current")) ;;
    esac
}

complete -o filenames -F _ornivex_cli ornivex-cli
