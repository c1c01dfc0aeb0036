# Checks the two sort targets against one sort table and explains the cost per
# name from the comparison counts. Input: the table's rows ("| names | order |
# library | baseline | ratio | ns per name |"), then lines "names order
# comparisons list-bytes" from text_core_sort_counts. Set label= for the heading.
/^\| [0-9]/ {
    split($0, f, "|")
    n = f[2] + 0; order = (f[3] ~ /descending/) ? 1 : 0
    lib[n, order] = f[4] + 0; base[n, order] = f[5] + 0
    next
}
NF == 4 { comparisons[$1, $2] = $3; list_bytes[$1] = $4 }
function per_name_bound(n,    k, s) {   # log2(n!) / n, the fewest comparisons any sort needs
    s = 0
    for (k = 2; k <= n; k++) s += log(k)
    return s / log(2) / n
}
function verdict(ok) { return ok ? "met" : "**missed**" }
END {
    small = 1000; mid = 100000; large = 1000000
    printf "#### Targets, %s\n\n", label
    for (o = 0; o <= 1; o++) {
        name = o ? "descending" : "ascending"
        r = lib[mid, o] / base[mid, o]
        printf "- 10^5 names, %s: %.2f× the baseline; target at most 1.5×: %s.\n", name, r, verdict(r <= 1.5)
    }
    for (o = 0; o <= 1; o++) {
        name = o ? "descending" : "ascending"
        g = (lib[large, o] / large) / (lib[small, o] / small)
        b = (base[large, o] / large) / (base[small, o] / small)
        printf "- Cost per name, 10^6 against 10^3 names, %s: %.2f× (the baseline's own: %.2f×); target at most 2×: %s.\n", name, g, b, verdict(g <= 2)
    }
    bound_small = per_name_bound(small); bound_large = per_name_bound(large)
    printf "\nComparisons per name, counted on the same lists, with the fewest any comparison\n"
    printf "sort needs (log2(n!) / n) and the baseline's time per comparison:\n\n"
    printf "| names | order | comparisons per name | fewest possible | baseline ns per comparison |\n"
    printf "|---:|---|---:|---:|---:|\n"
    for (i = 0; i <= 1; i++) {
        n = i ? large : small
        for (o = 0; o <= 1; o++)
            printf "| %d | %s | %.2f | %.2f | %.1f |\n", n, o ? "descending" : "ascending", comparisons[n, o] / n, i ? bound_large : bound_small, base[n, o] * 1e6 / comparisons[n, o]
    }
    cg = (comparisons[large, 0] / large) / (comparisons[small, 0] / small)
    tg = (base[large, 0] / comparisons[large, 0]) / (base[small, 0] / comparisons[small, 0])
    printf "\nWhy the cost per name rises (ascending): the sort makes %.2f× as many comparisons per\n", cg
    printf "name at 10^6 names as at 10^3 (the fewest any comparison sort can make rise %.2f×),\n", bound_large / bound_small
    printf "and each comparison takes %.2f× as long once the names outgrow the processor's caches\n", tg
    printf "(the list of 10^3 names is %d KB, that of 10^6 names %d MB).\n", list_bytes[small] / 1024, list_bytes[large] / 1048576
    printf "Together that is %.2f× for the baseline, which allocates nothing per name. The\n", cg * tg
    printf "allocations are not the cause: the library takes %.2f× the baseline's time at 10^3\n", lib[small, 0] / base[small, 0]
    printf "names and %.2f× at 10^6. Faster steps lower both ends alike; the ratio would only\n", lib[large, 0] / base[large, 0]
    printf "reach 2× if comparisons became cheaper as the list grows.\n\n"
}
