/* plain_loan: the loan dialogue written with nothing but the C library's stdio and powl, as a
 * yardstick for the benchmark. It computes the figures the same way (single-precision stores,
 * long double between them) and reads the continue key from a script as loan does, so on
 * ordinary loans its output is byte for byte that of loan. Not installed. */
#include <math.h>
#include <stdio.h>

/* One number by "%f"; when none can be read, the value keeps what it had. */
static void read_amount(float* value) {
    const int stored = scanf("%f", value);
    (void)stored;
}

int main(void) {
    float p = 10000, ir = 8, y = 10, m = 12;
    int cnti = 'y';

    printf("Program to calculate bank loan compound interest\n");
    printf("*****By Tarbrook*****\n");
    while (cnti == 'y' || cnti == 'Y') {
        printf("\nInput amount of bank loan to borrow: ");
        read_amount(&p);
        printf("Input interest rate in percent: ");
        read_amount(&ir);
        printf("Input number of years to settle: ");
        read_amount(&y);
        printf("Input number of payment (usually 12) each year: ");
        read_amount(&m);

        const float n = (long double)y * m;
        const float r = ir / (m * 100.0L) + 1.0L;
        const long double g = powl(r, n);
        const float x = g * p * (r - 1.0L) / (g - 1.0L);
        const float t = (long double)x * n;
        const float pfi = (long double)t - p;
        printf("Amount for each payment is %.3f \n", x);
        printf("Total amount of interest that you will pay is %.3f \n", pfi);
        printf("Total amount that you will finally spend is %.3f \n", t);
        printf("Continue or not (y/n): ");

        /* The key is the byte after the one at which the last number stopped. */
        const int stop = getchar();
        cnti = getchar();
        ungetc(stop, stdin);
    }
    return 0;
}
