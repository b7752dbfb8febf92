/* Augments the default linker script for the gascomp executable: the
   static initialisers of the cli library go to a section of their own,
   which run_command_line runs, instead of .init_array, which runs before
   main for every run. */
SECTIONS
{
  gascomp_cli_init :
  {
    PROVIDE_HIDDEN(__gascomp_cli_init_start = .);
    KEEP(*libcli.a:*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
    PROVIDE_HIDDEN(__gascomp_cli_init_end = .);
  }
}
INSERT BEFORE .init_array;
