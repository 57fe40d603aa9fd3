// Listed, but only a comment names Agac::rpc now.
int c() { return 1; }
