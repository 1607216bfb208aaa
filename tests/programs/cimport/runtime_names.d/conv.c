/* The variable and the function share no state: valuint works from its argument alone. */
int valint = 3;
int valuint(int x) { return x + 1; }
