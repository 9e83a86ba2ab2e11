# Completion of ornivex-cli's commands, options and application names for fish.

set -l commands apps scan locations size check remove admin-script uninstall

complete -c ornivex-cli -f
complete -c ornivex-cli -l root -r -a '(__fish_complete_directories)' -d 'The file-system root to work in'
complete -c ornivex-cli -l home -r -a '(__fish_complete_directories)' -d 'The Home folder to work in'
complete -c ornivex-cli -l json -d 'Print JSON instead of tab-separated lines'
complete -c ornivex-cli -l help -d 'Print the help text'

complete -c ornivex-cli -n "not __fish_seen_subcommand_from $commands" -a apps -d 'The applications the sidebar lists'
complete -c ornivex-cli -n "not __fish_seen_subcommand_from $commands" -a scan -d 'What the window finds for an application'
complete -c ornivex-cli -n "not __fish_seen_subcommand_from $commands" -a locations -d 'The folders the leftover search examines'
complete -c ornivex-cli -n "not __fish_seen_subcommand_from $commands" -a size -d 'The bytes each path occupies on disk'
complete -c ornivex-cli -n "not __fish_seen_subcommand_from $commands" -a check -d 'The safety guard verdict for each path'
complete -c ornivex-cli -n "not __fish_seen_subcommand_from $commands" -a remove -d 'Vet and remove exactly these paths'
complete -c ornivex-cli -n "not __fish_seen_subcommand_from $commands" -a admin-script -d 'What the administrator step would run'
complete -c ornivex-cli -n "not __fish_seen_subcommand_from $commands" -a uninstall -d 'What the window Uninstall does'

complete -c ornivex-cli -n '__fish_seen_subcommand_from scan uninstall' -a '(ornivex-cli apps 2>/dev/null | cut -f1)'
complete -c ornivex-cli -n '__fish_seen_subcommand_from scan' -l no-sizes -d 'Skip measuring'
complete -c ornivex-cli -n '__fish_seen_subcommand_from scan' -l exact -d 'Leave out the deeper search'
complete -c ornivex-cli -n '__fish_seen_subcommand_from uninstall' -l select -x -a 'recommended all' -d 'Which items go'
complete -c ornivex-cli -n '__fish_seen_subcommand_from uninstall' -l dry-run -d 'Touch nothing'
complete -c ornivex-cli -n '__fish_seen_subcommand_from remove uninstall admin-script' -l permanent -d 'Delete instead of moving to the Trash'
complete -c ornivex-cli -n '__fish_seen_subcommand_from remove uninstall' -l no-admin -d 'Never ask for administrator rights'
complete -c ornivex-cli -n '__fish_seen_subcommand_from remove uninstall' -l yes -d 'Do not ask'
complete -c ornivex-cli -n '__fish_seen_subcommand_from admin-script' -l stamp -x -d 'Time stamp yyyy-MM-dd HH.mm.ss'
complete -c ornivex-cli -n '__fish_seen_subcommand_from admin-script' -l macos -d 'The macOS script'
complete -c ornivex-cli -n '__fish_seen_subcommand_from admin-script' -l applescript -d 'Its AppleScript statement'
complete -c ornivex-cli -n '__fish_seen_subcommand_from size check remove admin-script' -F
