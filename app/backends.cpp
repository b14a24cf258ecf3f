// Which backends this build has; filled in as they land.
