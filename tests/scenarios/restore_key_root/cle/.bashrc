alias ls="ls -l"
