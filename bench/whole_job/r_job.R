# The whole job done in R, the yardstick for the window's: read the 100 numbers, sort them,
# compute the four point estimates the window reports, draw the empirical distribution function
# and the two histograms on an X11 device, quit.
# Usage: Rscript r_job.R <sample file, one number a line, decimal comma>
path <- commandArgs(trailingOnly = TRUE)[1]
text <- scan(path, what = character(), quiet = TRUE)
x <- sort(as.numeric(sub(",", ".", text, fixed = TRUE)))
n <- length(x)
estimates <- c(mean = mean(x), unbiased = var(x), biased = var(x) * (n - 1) / n, sd = sd(x))
writeLines(format(estimates, digits = 15))

X11(width = 5.35, height = 4.31)
plot(ecdf(x), main = "")
# Ten bars of equal width from the smallest to the largest value.
hist(x, breaks = seq(x[1], x[n], length.out = 11), main = "")
# Ten bars of ten values each.
hist(x, breaks = unique(x[c(1, seq(10, n, by = 10))]), main = "")
dev.flush()
invisible(dev.off())
