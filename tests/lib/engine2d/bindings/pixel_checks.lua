-- expect_pixel(x, y, {r, g, b, a}, what): the drawn pixel (readPixel from the test fixture,
-- origin bottom left) within 3 of the expected channels, else an error at the caller.
return function(x, y, expected, what)
    local actual = {readPixel(x, y)}
    for i = 1, 4 do
        if math.abs(actual[i] - expected[i]) > 3 then
            error(string.format("%s: pixel (%d, %d) is {%s}, expected {%s}", what, x, y,
                                table.concat(actual, ", "), table.concat(expected, ", ")), 2)
        end
    end
end
