# Run by CPack after it has installed into its staging folder: folders and
# programs get 0755, every other file 0644, so that a package is the same
# whatever the umask of whoever built or packed it.
set(staging ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
execute_process(
  COMMAND find ${staging} -type d -exec chmod 0755 {} +
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND find ${staging} -type f -perm /u+x -exec chmod 0755 {} +
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND find ${staging} -type f ! -perm /u+x -exec chmod 0644 {} +
  COMMAND_ERROR_IS_FATAL ANY)
