// Linked with every library but the backends taken whole: a call into a
// backend from anywhere in them leaves an undefined symbol, and the link fails.
int main()
{
    return 0;
}
